#pragma once

#include "battle/BattleFixture.h"

#include "battle/entities/RoleEntity.h"
#include "battle/entities/monsters/MonsterEntity.h"
#include "battle/maps/Map.h"
#include "battle/maps/MapMgr.h"
#include "battle/models/MonsterModel.h"
#include "battle/models/RoleModel.h"
#include "battle/stage/PlayStage.h"
#include "battle/views/BattleViewTypes.h"
#include "battle/views/CircleBg.h"
#include "battle/views/SceneMapItem.h"
#include "core/events/EventManager.h"
#include "player/UnLockMgr.h"
#include "player/UserMgr.h"
#include "ui/guide/GuideComponents.h"
#include "ui/guide/GuideMgr.h"
#include "ui/startup/UIComponentTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace stage_test
{

// The battle fixture with the managers the stage talks to: the unlocks and the map manager
// loaded with the player record, and a PlayStage made, installed and injected as the play state
// does. Frames run as the game runs them: the engine, the timer, the entities, then the stage.
// Frames are counted, so a step's time is its frame over 60.
class StageFixture : public battle_test::BattleFixture
{
public:
    PlayStage& Stage() { return *m_Stage; }
    MapMgr& Maps() { return *Extra<MapMgr>(); }

protected:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    const std::vector<player_test::PlayerExtraManager>& ExtraManagers() const override
    {
        static const std::vector<player_test::PlayerExtraManager> managers{
            {10, "UnLockMgr", [](player_test::PlayerFixture&) { return std::make_shared<UnLockMgr>(); }, {}},
            {60, "MapMgr", [](player_test::PlayerFixture&) { return std::make_shared<MapMgr>(); }, {}},
        };
        return managers;
    }

    void SetUp() override
    {
        UIComponentTypes::Register();
        BattleViewTypes::Register();
        GuideComponents::Register();
        BattleFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (LoadOnSetUp()) MakeStage();
    }

    // The guide the stage would have the world make (the stage loads it), then the stage.
    void MakeStage()
    {
        m_Guide = std::make_unique<GuideMgr>();
        m_Context.Install(m_Guide.get());
        InjectNow(m_Guide.get());
        m_Stage = std::make_unique<PlayStage>();
        m_Context.Install(m_Stage.get());
        InjectNow(m_Stage.get());
    }

    void TearDown() override
    {
        if (m_Stage)
        {
            m_Stage->Dispose();
            m_Context.Uninstall(m_Stage.get());
        }
        // The stage's scene backgrounds and guide overlay are scene objects of the app.
        if (m_Guide)
        {
            m_Guide->Dispose();
            m_Context.Uninstall(m_Guide.get());
        }
        BattleFixture::TearDown();
        m_Stage.reset();
        m_Guide.reset();
        PlayStage::MainLineFailPointEvent = {};
        PlayStage::AnalyticsEvent = {};
        PlayStage::RegisterMainPanelEvent = {};
        PlayStage::OpenFailPanelEvent = {};
        PlayStage::GuideCreatedEvent = {};
    }

    // One frame as the play state runs it.
    // m_Frames counts the frames begun, so a step taken in a frame reads that frame's number
    // and a step taken between frames the number of the last one.
    void StageFrame()
    {
        ++m_Frames;
        BattleFrame();
        m_Stage->Update();
    }

    void RunStageFrames(int frames)
    {
        for (int i = 0; i < frames; ++i)
            StageFrame();
    }

    void RunStageSeconds(double seconds) { RunStageFrames(static_cast<int>(seconds / FrameSeconds + 0.5)); }

    testing::AssertionResult RunStageUntil(const std::function<bool()>& condition, int maxFrames = 600)
    {
        return testing_support::PumpUntil([this] { StageFrame(); }, condition, maxFrames);
    }

    // Init, then frames until the first wave's decision has been taken (the stage is on the main
    // line) and the hero stands on the field.
    void StartStage()
    {
        m_Stage->Init();
        ASSERT_TRUE(RunStageUntil(
            [this] {
                return m_Stage->BState() == PlayStage::BattleState::Main &&
                       m_Stage->CurRoleEntity() != nullptr;
            }))
            << "the stage did not start its first wave";
    }

    // Frames until the wave's monsters all stand on the field.
    testing::AssertionResult RunUntilWaveOnField(int maxFrames = 600)
    {
        return RunStageUntil(
            [this]
            {
                return !m_Stage->CurWaveMonsterModels().empty() &&
                       m_Stage->CurMonsters().size() == m_Stage->CurWaveMonsterModels().size();
            },
            maxFrames);
    }

    RoleModel* HeroModel()
    {
        RoleEntity* role = m_Stage->CurRoleEntity();
        return role != nullptr ? Models().GetModel<RoleModel>(role->Guid()) : nullptr;
    }

    MonsterModel* MonsterModelAt(std::size_t index)
    {
        const auto& guids = m_Stage->CurWaveMonsterModels();
        return index < guids.size() ? Models().GetModel<MonsterModel>(guids[index]) : nullptr;
    }

    double Coins() { return User().Coin(); }

    std::unique_ptr<GuideMgr> m_Guide;
    std::unique_ptr<PlayStage> m_Stage;
    int m_Frames = 0;
};

} // namespace stage_test
