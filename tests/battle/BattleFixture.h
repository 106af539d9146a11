#pragma once

#include "player/PlayerFixture.h"

#include "battle/maps/MonsterInfo.h"
#include "battle/models/GameModel.h"
#include "battle/models/MonsterModel.h"
#include "battle/models/RoleModel.h"
#include "core/entities/EntityMgr.h"
#include "core/injection/Injector.h"
#include "core/models/ModelInitPropBase.h"
#include "core/models/ModelMgr.h"
#include "core/pools/PoolInitParam.h"
#include "core/pools/PoolMgr.h"
#include "engine/audio/AudioContent.h"
#include "engine/render/RenderContent.h"
#include "engine/render/SkeletonContent.h"
#include "engine/ui/UIContent.h"
#include "player/HeroInfo.h"

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace battle_test
{

// The player record of PlayerFixture (real content, headless engine, virtual clock, seeded
// random, UserMgr loaded) with the battle's framework wired as the stage wires it: the content
// types the views need, a PoolMgr with the seven pools of the game's start-up, then an
// EntityMgr and a ModelMgr made in that order, installed, injected and initialised. Frames run
// the engine, then the Timer, then the EntityMgr, as the world ticks them.
//
// A test that needs more managers in the context (the stage, the map manager) installs them
// itself before it makes entities; InjectNow injects one of its own objects.
class BattleFixture : public player_test::PlayerFixture
{
public:
    LumoFrameWork::PoolMgr& Pools() { return *m_PoolMgr; }
    LumoFrameWork::EntityMgr& Entities() { return *m_EntityMgr; }
    LumoFrameWork::ModelMgr& Models() { return *m_ModelMgr; }

protected:
    void SetUp() override
    {
        // Idempotent registrations, as the program makes them before any template is read.
        engine::UIContent::Register();
        engine::RenderContent::Register();
        engine::SkeletonContent::Register();
        engine::AudioContent::Register();
        PlayerFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        WireBattle();
    }

    void TearDown() override
    {
        DropBattle();
        PlayerFixture::TearDown();
    }

    // The PoolMgr with its pools, then EntityMgr and ModelMgr (the stage's order).
    void WireBattle()
    {
        Injection::Injector injector(m_Context);
        m_PoolMgr = std::make_unique<LumoFrameWork::PoolMgr>();
        m_Context.Install(m_PoolMgr.get());
        m_PoolMgr->InjectMembers(injector);
        CreateGamePools();
        m_EntityMgr = std::make_unique<LumoFrameWork::EntityMgr>();
        m_Context.Install(m_EntityMgr.get());
        m_EntityMgr->InjectMembers(injector);
        m_ModelMgr = std::make_unique<LumoFrameWork::ModelMgr>();
        m_Context.Install(m_ModelMgr.get());
        m_ModelMgr->InjectMembers(injector);
        m_EntityMgr->Init();
        m_ModelMgr->Init();
    }

    // Entities (and their views) first, then the models they point at, then the pools.
    void DropBattle()
    {
        if (m_EntityMgr)
        {
            m_EntityMgr->Dispose();
            m_Context.Uninstall(m_EntityMgr.get());
        }
        if (m_ModelMgr)
        {
            m_ModelMgr->Dispose();
            m_Context.Uninstall(m_ModelMgr.get());
        }
        if (m_PoolMgr)
        {
            m_PoolMgr->Dispose();
            m_Context.Uninstall(m_PoolMgr.get());
        }
        m_EntityMgr.reset();
        m_ModelMgr.reset();
        m_PoolMgr.reset();
    }

    // The seven pools of the game's start-up, in its order and with its settings.
    void CreateGamePools()
    {
        using LumoFrameWork::PoolInitParam;
        using P = GameEnum::PoolType;
        m_PoolMgr->CreatePool(P::PalyerEntity, PoolInitParam(1, 5, true, 10, 15));
        m_PoolMgr->CreatePool(P::MosnterEntity, PoolInitParam(8, 11, true, 15, 15));
        m_PoolMgr->CreatePool(P::DropEntity, PoolInitParam(1, 10, true, 15, 15));
        m_PoolMgr->CreatePool(P::NumberEntity, PoolInitParam(1, 2, true, 2, 15));
        m_PoolMgr->CreatePool(P::BloodEntity, PoolInitParam(1, 11, true, 20, 15));
        m_PoolMgr->CreatePool(P::UIEntity, PoolInitParam(1, 2, true, 20, 15));
        m_PoolMgr->CreatePool(P::SkillEntity, PoolInitParam(1, 15, true, 100, 15));
    }

    // Fills the injected members of an object of the test from the context.
    void InjectNow(Injection::ObjectRef object)
    {
        Injection::Injector injector(m_Context);
        injector.Inject(object);
    }

    // The init props of the hero in battle (the current hero, else the first of the roster),
    // held as the roster holds it.
    std::shared_ptr<LumoFrameWork::ModelInitPropBase> HeroProps()
    {
        std::shared_ptr<HeroInfo> hero;
        for (const std::shared_ptr<HeroInfo>& each : User().AllHeros)
            if (each.get() == User().CurHeroInfo()) hero = each;
        if (!hero && !User().AllHeros.empty()) hero = User().AllHeros.front();
        return std::make_shared<LumoFrameWork::ModelInitPropBase>(
            std::shared_ptr<LumoFrameWork::DataBase>(hero));
    }

    // The hero's model made by the ModelMgr, as the stage makes it for a hero spawn.
    RoleModel* CreateRoleModel() { return m_ModelMgr->CreateModel<RoleModel>(HeroProps()); }

    // A spawn record on the content's tables (drop id and count 0 unless given).
    std::shared_ptr<MonsterInfo> MakeMonsterInfo(std::int32_t id, bool isBoss, double hp, double atk,
                                                 float atkCd = 1.0f, std::int32_t dropId = 0,
                                                 double dropCount = 0.0)
    {
        return std::make_shared<MonsterInfo>(&Tables(), id, isBoss, hp, atk, dropId, dropCount, atkCd);
    }

    // The models of a wave made by the ModelMgr from the records, as the stage makes them.
    std::vector<MonsterModel*> CreateMonsterModels(const std::vector<std::shared_ptr<MonsterInfo>>& infos)
    {
        std::vector<std::shared_ptr<LumoFrameWork::ModelInitPropBase>> props;
        for (const std::shared_ptr<MonsterInfo>& info : infos)
            props.push_back(std::make_shared<LumoFrameWork::ModelInitPropBase>(info));
        return m_ModelMgr->CreateModels<MonsterModel>(props);
    }

    // A model made from any record (a test's own DataBase).
    template <class T> T* CreateModelFrom(std::shared_ptr<LumoFrameWork::DataBase> record)
    {
        return m_ModelMgr->CreateModel<T>(
            std::make_shared<LumoFrameWork::ModelInitPropBase>(std::move(record)));
    }

    // One frame as the game runs it: the engine, then the Timer, then the EntityMgr.
    void BattleFrame()
    {
        m_App->RunFrames(1);
        m_Timer->Update();
        if (m_EntityMgr) m_EntityMgr->Update();
    }

    void RunBattleFrames(int frames)
    {
        for (int i = 0; i < frames; ++i)
            BattleFrame();
    }

    // Battle frames until the condition holds (checked before each frame).
    testing::AssertionResult RunBattleUntil(const std::function<bool()>& condition, int maxFrames = 600)
    {
        return testing_support::PumpUntil([this] { BattleFrame(); }, condition, maxFrames);
    }

    // Game seconds of battle frames at the engine's fixed frame time.
    void RunBattleSeconds(double seconds, double frameSeconds = 1.0 / 60.0)
    {
        const int frames = static_cast<int>(seconds / frameSeconds + 0.5);
        RunBattleFrames(frames);
    }

    std::unique_ptr<LumoFrameWork::PoolMgr> m_PoolMgr;
    std::unique_ptr<LumoFrameWork::EntityMgr> m_EntityMgr;
    std::unique_ptr<LumoFrameWork::ModelMgr> m_ModelMgr;
};

} // namespace battle_test
