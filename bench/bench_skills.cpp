// The frame of the battle with a full slot bar of skills casting at once, on the real content,
// headless: the stage with 15 monsters that neither die nor kill, six skills in the slots and
// the auto switch on; every 6 s of game time all six are made ready together, so their casts,
// volleys, flights and hits overlap. "LogicFrame" times the game's logic frame (the Timer, the
// entities with the hero's slots and skills, the stage) and "Frame" the whole frame with the
// engine's part (tweens, skeletons and their events, content, draw list), as median and p99 in
// microseconds, over each of the three bars that hold the eighteen catalogue skills.
#include "battle/dungeons/DungeonKinds.h"
#include "battle/entities/RoleEntity.h"
#include "battle/skills/FightSkillTypes.h"
#include "battle/maps/Map.h"
#include "battle/maps/MapMgr.h"
#include "battle/maps/MonsterInfo.h"
#include "battle/models/MonsterModel.h"
#include "battle/models/RoleModel.h"
#include "battle/stage/PlayStage.h"
#include "battle/views/BattleViewTypes.h"
#include "core/GameConfig.h"
#include "core/ILocalizedTextSource.h"
#include "core/LocalizationExtensions.h"
#include "core/assets/AssetMgr.h"
#include "core/entities/EntityMgr.h"
#include "core/events/EventManager.h"
#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "core/models/ModelInitPropBase.h"
#include "core/models/ModelMgr.h"
#include "core/pools/PoolInitParam.h"
#include "core/pools/PoolMgr.h"
#include "core/save/LocalSave.h"
#include "core/save/SaveMgr.h"
#include "core/save/UserMsg.h"
#include "core/timer/Timer.h"
#include "engine/audio/AudioContent.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/pool/PrefabPool.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/RenderContent.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/UIContent.h"
#include "player/RewardInfo.h"
#include "player/UnLockMgr.h"
#include "player/SkillInfo.h"
#include "player/UserMgr.h"
#include "startup/audio/AudioMgr.h"
#include "support/TempFolder.h"
#include "tables/TableManager.h"
#include "ui/guide/GuideComponents.h"
#include "ui/guide/GuideMgr.h"
#include "ui/startup/UIComponentTypes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

namespace
{

using namespace LumoFrameWork;

class RoutineHost final : public engine::Component
{
};

// Texts "T<id>", as the tests show them.
class BenchTexts final : public ILocalizedTextSource
{
public:
    std::string GetLocalizedString(std::int32_t id) const override { return "T" + std::to_string(id); }
};

// The game's battle on a headless engine: virtual clock, seeded random, a temporary data folder,
// the real content and every manager the stage talks to, wired as the game wires them.
class BattleRig
{
public:
    static constexpr int MonstersOnField = 15;

    explicit BattleRig(std::uint32_t seed)
    {
        // The stage's start-up lines would drown the figures; errors still show.
        m_PreviousSink = engine::Log::SetSink(
            [](engine::LogLevel level, std::string_view message)
            {
                if (level == engine::LogLevel::Error)
                    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
            });
        engine::Clock::SetSource(&m_Clock);
        engine::Runtime::ResetAll();
        engine::Random::Seed(seed);
        engine::DataFolder::SetCurrent(m_Folder.Path());
        engine::UIContent::Register();
        engine::RenderContent::Register();
        engine::AudioContent::Register();
        UIComponentTypes::Register();
        GuideComponents::Register();
        BattleViewTypes::Register();
        DungeonKinds::Register();
        FightSkillTypes::Register();
        // The tester account's unlock-all (3 s into the battle) opens every skill slot.
        GameConfig::IsWhiteTicket = true;
        m_Ready = engine::ContentSystem::Initialize(GAME_CONTENT_DIR) && Wire();
    }

    ~BattleRig()
    {
        if (m_Stage) m_Stage->Dispose();
        m_EntityMgr.Dispose();
        m_ModelMgr.Dispose();
        m_PoolMgr.Dispose();
        for (auto it = m_Managers.rbegin(); it != m_Managers.rend(); ++it)
            (*it)();
        if (m_User) m_User->Dispose();
        LocalizationExtensions::SetSource(nullptr);
        RewardInfo::allTables.clear();
        m_Audio.Dispose();
        m_Timer.Dispose();
        m_Tables.Dispose();
        m_AssetMgr.Dispose();
        m_SaveMgr.Dispose();
        m_Settings.Close();
        engine::ContentSystem::Shutdown();
        UserMsg::Guid.clear();
        engine::Runtime::ResetAll();
        engine::Clock::SetSource(nullptr);
        engine::Log::SetSink(m_PreviousSink);
        GameConfig::IsWhiteTicket = false;
    }

    bool Ready() const { return m_Ready; }
    PlayStage& Stage() { return *m_Stage; }

    // One frame as the play state runs it.
    void Frame()
    {
        m_Backend.RunFrames(1);
        LogicFrame();
    }

    // The engine's frame (content, tweens, skeletons and their events, draw list), then the
    // game's logic frame alone: the Timer, the entities (the hero's slots and their skills) and
    // the stage; the seconds of the logic part.
    double TimedFrame()
    {
        m_Backend.RunFrames(1);
        const auto start = std::chrono::steady_clock::now();
        LogicFrame();
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    }

    void LogicFrame()
    {
        m_Timer.Update();
        m_EntityMgr.Update();
        m_Stage->Update();
    }

    // The skills owned and put into the slot bar, in order; how many slots hold one.
    int EquipSkills(const std::vector<std::int32_t>& ids)
    {
        for (std::int32_t id : ids)
        {
            if (m_User->GetSkillInfo(id) == nullptr) m_User->AddSkill(id, 1, false);
            SkillInfo* skill = m_User->GetSkillInfo(id);
            if (skill != nullptr && !skill->IsEquiped())
                m_User->EquipSkillToSlot(m_User->AllSkillSlotInfos, skill, true);
        }
        m_User->SetSkillAuto(true);
        RoleEntity* role = m_Stage->CurRoleEntity();
        if (role == nullptr) return 0;
        int held = 0;
        for (RoleEntity::InfoContainer* slot : role->SkillSlotList())
            if (slot != nullptr && !slot->Empty() && slot->GetFightBase() != nullptr) ++held;
        return held;
    }

    // Every skill slot ready at the next update: with the auto switch on they all cast at once.
    void CastAll()
    {
        if (RoleEntity* role = m_Stage->CurRoleEntity()) role->RefreshSkillFullCd();
    }

    // Skill views lent out now.
    int SkillViews()
    {
        engine::SpawnPool* pool = m_PoolMgr.GetPool(GameEnum::PoolType::SkillEntity);
        int count = 0;
        if (pool == nullptr) return 0;
        for (const std::string& name : pool->PrefabPoolNames())
            if (name.rfind("Skill/", 0) == 0)
                if (const engine::PrefabPool* prefabs = pool->GetPrefabPool(name))
                    count += prefabs->SpawnedCount();
        return count;
    }

    bool RunUntil(const std::function<bool()>& condition, int maxFrames)
    {
        for (int i = 0; i < maxFrames; ++i)
        {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }

    // The first wave on the field, then more of its monsters made as the stage makes a wave,
    // until 15 stand there; everybody is given hit points that outlast the measurement.
    bool FillField()
    {
        if (!RunUntil([this]
                      { return !m_Stage->CurMonsters().empty() && m_Stage->CurRoleEntity() != nullptr; },
                      60 * 10))
            return false;
        Map* map = m_MapMgr->CurMap();
        if (map == nullptr || map->CurWaveMonsters().empty()) return false;
        const std::shared_ptr<MonsterInfo> info = map->CurWaveMonsters().front();
        std::vector<std::shared_ptr<ModelInitPropBase>> props;
        const int more = MonstersOnField - static_cast<int>(m_Stage->CurMonsters().size());
        for (int i = 0; i < more; ++i)
            props.push_back(std::make_shared<ModelInitPropBase>(info));
        m_ModelMgr.CreateModels<MonsterModel>(props);
        if (!RunUntil([this] { return m_Stage->CurMonsters().size() >= MonstersOnField; }, 600)) return false;
        for (std::int32_t guid : m_Stage->CurWaveMonsterModels())
            if (MonsterModel* model = m_ModelMgr.GetModel<MonsterModel>(guid))
            {
                model->SetHpMAx(1e15, false);
                model->SetHp(1e15, false);
            }
        if (RoleEntity* role = m_Stage->CurRoleEntity())
            if (RoleModel* hero = m_ModelMgr.GetModel<RoleModel>(role->Guid()))
            {
                hero->SetHpMAx(1e15, false);
                hero->SetHp(1e15, false);
            }
        return true;
    }

    int Monsters() const { return static_cast<int>(m_Stage->CurMonsters().size()); }
    int Shots() const
    {
        RoleEntity* role = m_Stage->CurRoleEntity();
        return role != nullptr ? static_cast<int>(role->NormalAtkActionViewCount()) : 0;
    }

private:
    bool Wire()
    {
        if (!m_Settings.Open(m_Folder.Path() / "settings.db")) return false;
        UserMsg::Guid = "bench-player";
        m_SaveMgr.Init(SaveType::Local, std::make_unique<LocalSave>(m_Settings, UserMsg::Guid));
        m_Context.Install({&m_AssetMgr, &m_SaveMgr, &m_Tables, &m_Timer, &m_Audio});
        Injection::Injector injector(m_Context);
        m_Tables.InjectMembers(injector);
        m_Audio.InjectMembers(injector);
        bool listed = false;
        m_Tables.InitAsync([&listed](bool ok, std::int32_t) { listed = ok; });
        if (!RunEngineUntil([&listed] { return listed; })) return false;
        LocalizationExtensions::SetSource(&m_Texts);
        m_Host = engine::GameObject::Create("RoutineHost")->AddComponent<RoutineHost>();

        m_User = std::make_unique<UserMgr>();
        m_Context.Install(m_User.get());
        injector.Inject(m_User.get());
        m_User->routineHost = m_Host;
        m_User->InitNetData({});
        if (!RunEngineUntil([this] { return m_User->Inited(); })) return false;
        auto* unLock = Load<UnLockMgr>(injector);
        m_MapMgr = Load<MapMgr>(injector);
        if (unLock == nullptr || m_MapMgr == nullptr) return false;

        m_Context.Install(&m_PoolMgr);
        m_PoolMgr.InjectMembers(injector);
        using P = GameEnum::PoolType;
        m_PoolMgr.CreatePool(P::PalyerEntity, PoolInitParam(1, 5, true, 10, 15));
        m_PoolMgr.CreatePool(P::MosnterEntity, PoolInitParam(8, 11, true, 15, 15));
        m_PoolMgr.CreatePool(P::DropEntity, PoolInitParam(1, 10, true, 15, 15));
        m_PoolMgr.CreatePool(P::NumberEntity, PoolInitParam(1, 2, true, 2, 15));
        m_PoolMgr.CreatePool(P::BloodEntity, PoolInitParam(1, 11, true, 20, 15));
        m_PoolMgr.CreatePool(P::UIEntity, PoolInitParam(1, 2, true, 20, 15));
        m_PoolMgr.CreatePool(P::SkillEntity, PoolInitParam(1, 15, true, 100, 15));
        m_Context.Install({&m_EntityMgr, &m_ModelMgr});
        m_EntityMgr.InjectMembers(injector);
        m_ModelMgr.InjectMembers(injector);

        m_Guide = std::make_unique<GuideMgr>();
        m_Context.Install(m_Guide.get());
        injector.Inject(m_Guide.get());
        m_Managers.push_back([this] { m_Guide->Dispose(); });
        m_Stage = std::make_unique<PlayStage>();
        m_Context.Install(m_Stage.get());
        injector.Inject(m_Stage.get());
        m_Stage->Init();
        return RunUntil([this] { return m_Stage->BState() == PlayStage::BattleState::Main; }, 600);
    }

    template <class T> T* Load(Injection::Injector& injector)
    {
        auto manager = std::make_shared<T>();
        m_Context.Install(manager.get());
        injector.Inject(manager.get());
        manager->InitNetData({});
        if (!RunEngineUntil([&manager] { return manager->Inited(); })) return nullptr;
        m_Managers.push_back([manager] { manager->Dispose(); });
        return manager.get();
    }

    bool RunEngineUntil(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 2000 && !condition(); ++i)
        {
            m_Backend.RunFrames(1);
            m_Timer.Update();
        }
        return condition();
    }

    engine::VirtualClockSource m_Clock{1767225600000};
    testing_support::TempFolder m_Folder{"idlebattle-bench"};
    engine::HeadlessBackend m_Backend;
    engine::StoredSettings m_Settings;
    SaveMgr m_SaveMgr;
    AssetMgr m_AssetMgr;
    TableManager m_Tables;
    Timer m_Timer;
    AudioMgr m_Audio;
    PoolMgr m_PoolMgr;
    EntityMgr m_EntityMgr;
    ModelMgr m_ModelMgr;
    Injection::Context m_Context;
    BenchTexts m_Texts;
    RoutineHost* m_Host = nullptr;
    std::unique_ptr<UserMgr> m_User;
    MapMgr* m_MapMgr = nullptr;
    std::unique_ptr<GuideMgr> m_Guide;
    std::unique_ptr<PlayStage> m_Stage;
    // Disposers of the persisted managers, in the order made.
    std::vector<std::function<void()>> m_Managers;
    engine::Log::Sink m_PreviousSink;
    bool m_Ready = false;
};

double Percentile(std::vector<double> samples, double fraction)
{
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const std::size_t at = std::min(samples.size() - 1, static_cast<std::size_t>(fraction * samples.size()));
    return samples[at];
}

// The three slot bars that together hold every catalogue skill.
const std::vector<std::int32_t> Bars[] = {
    {31001, 31002, 31003, 32001, 32002, 32003},
    {33001, 33002, 33003, 34001, 34002, 34003},
    {35001, 35002, 35003, 36001, 36002, 36003},
};

void RunBar(benchmark::State& state, bool logicOnly)
{
    BattleRig rig(424242);
    if (!rig.Ready() || !rig.FillField())
    {
        state.SkipWithError("the battle did not start on the content");
        return;
    }
    // Past the monsters' walk in and the unlock-all.
    for (int i = 0; i < 300; ++i)
        rig.Frame();
    const int held = rig.EquipSkills(Bars[state.range(0)]);
    if (held != 6)
    {
        state.SkipWithError(("the slot bar took " + std::to_string(held) + " skills, not six").c_str());
        return;
    }
    // The first casts load every template.
    rig.CastAll();
    for (int i = 0; i < 360; ++i)
        rig.Frame();
    constexpr int CastEvery = 360;
    std::vector<double> micros;
    int frame = 0;
    int views = 0;
    for (auto _ : state)
    {
        if (frame++ % CastEvery == 0) rig.CastAll();
        double spent = 0.0;
        if (logicOnly)
            spent = rig.TimedFrame();
        else
        {
            const auto start = std::chrono::steady_clock::now();
            rig.Frame();
            spent =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        }
        micros.push_back(spent);
        views = std::max(views, rig.SkillViews());
    }
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["max_skill_views"] = views;
    state.counters["monsters"] = rig.Monsters();
}

void BM_SkillBarLogicFrame(benchmark::State& state)
{
    RunBar(state, true);
}
void BM_SkillBarFrame(benchmark::State& state)
{
    RunBar(state, false);
}

BENCHMARK(BM_SkillBarLogicFrame)->DenseRange(0, 2)->Iterations(3600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkillBarFrame)->DenseRange(0, 2)->Iterations(3600)->Unit(benchmark::kMicrosecond);

} // namespace
