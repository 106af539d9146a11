#pragma once

#include "player/PlayerFixture.h"

#include "engine/core/Random.h"
#include "mining/CubeInfo.h"
#include "mining/CubeManager.h"
#include "mining/DiggerMgr.h"

#include <memory>
#include <string>
#include <vector>

namespace mining_test
{

// The player record on the real content with DiggerMgr made after it, as the loading sequence
// makes it. The mining manager reports readiness only through its callback, so it is loaded here
// rather than as one of the fixture's extras.
class MiningFixture : public player_test::PlayerFixture
{
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine::Random::Seed(Seed());
        MakeDigger();
    }

    void TearDown() override
    {
        DropDigger();
        PlayerFixture::TearDown();
    }

    bool UsesExtraManagers() const override { return false; }
    virtual std::uint32_t Seed() const { return 7; }

    void MakeDigger()
    {
        m_Digger = std::make_unique<DiggerMgr>();
        m_Context.Install(m_Digger.get());
        Injection::Injector injector(m_Context);
        injector.Inject(m_Digger.get());
        bool loaded = false;
        m_Digger->InitNetData([&loaded] { loaded = true; });
        ASSERT_TRUE(RunUntil([&loaded] { return loaded; }, 2000)) << "DiggerMgr did not load";
    }

    void DropDigger()
    {
        if (!m_Digger) return;
        m_Digger->Dispose();
        m_Context.Uninstall(m_Digger.get());
        m_Digger.reset();
    }

    // Saves the mining record, restarts the player data and loads mining again.
    void RestartDigger()
    {
        m_Digger->SaveNetData();
        DropDigger();
        Restart();
        MakeDigger();
    }

    DiggerMgr& Digger() { return *m_Digger; }
    NetCubeMapMgr& Record() { return *m_Digger->netCubeMapMgr; }
    CubeInfo& Cell(int x, int y) { return *Digger().GetCubeInfoByAxis(x, y); }

    // Puts a fresh cell of id at (x, y), wired as the board wires it.
    CubeInfo& Put(int x, int y, std::int32_t id, bool locked = false)
    {
        auto cube = Digger().CreateCube(id, x, y);
        cube->setIsLock(locked);
        Digger().cubeManager->mapCube[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = cube;
        return *cube;
    }

    // An opened blank cell (generated blank space).
    CubeInfo& PutBlank(int x, int y) { return Put(x, y, CubeInfo::BlankId); }

    // Fills the board with locked dirt, so a test lays out only what it looks at.
    void FillDirt(bool locked = true)
    {
        for (int x = 0; x < DiggerMgr::BoardRows; ++x)
            for (int y = 0; y < DiggerMgr::Columns; ++y)
                Put(x, y, 1002, locked);
    }

    // Every scroll request raised from now on.
    std::vector<int>& WatchScrolls()
    {
        m_ScrollConnection =
            Digger().MoveAnimAction.Connect([this](std::int32_t rows) { m_Scrolls.push_back(rows); });
        return m_Scrolls;
    }

    std::string StoredMining() { return StoredRecord(GameEnum::NetType::DiggerMgr); }

    std::unique_ptr<DiggerMgr> m_Digger;
    std::vector<int> m_Scrolls;
    engine::Connection m_ScrollConnection;
};

} // namespace mining_test
