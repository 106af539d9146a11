#pragma once

// The game's battle on a headless engine for the benchmarks: virtual clock, seeded random, a
// temporary data folder, the real content and every manager the stage talks to, wired as the
// game wires them.
#include "PlayerRig.h"

#include "battle/dungeons/DungeonKinds.h"
#include "battle/entities/RoleEntity.h"
#include "battle/maps/Map.h"
#include "battle/maps/MapMgr.h"
#include "battle/maps/MonsterInfo.h"
#include "battle/models/MonsterModel.h"
#include "battle/models/RoleModel.h"
#include "battle/skills/FightSkillTypes.h"
#include "battle/skills/hero/HeroSkillTypes.h"
#include "battle/stage/PlayStage.h"
#include "battle/views/BattleViewTypes.h"
#include "core/GameConfig.h"
#include "core/entities/EntityMgr.h"
#include "core/events/EventManager.h"
#include "core/helpers/GameHelperSaveKeys.h"
#include "core/injection/Injector.h"
#include "core/models/ModelInitPropBase.h"
#include "core/models/ModelMgr.h"
#include "core/pools/PoolInitParam.h"
#include "core/pools/PoolMgr.h"
#include "engine/audio/AudioContent.h"
#include "engine/pool/PrefabPool.h"
#include "engine/pool/SpawnPool.h"
#include "player/SkillInfo.h"
#include "player/UnLockMgr.h"
#include "ui/guide/GuideComponents.h"
#include "ui/guide/GuideMgr.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bench_rig
{

// The game's battle on a headless engine: virtual clock, seeded random, a temporary data folder,
// the real content and every manager the stage talks to, wired as the game wires them.
class BattleRig : public PlayerRig
{
public:
    static constexpr int MonstersOnField = 15;

    // withPartners: a player with all five partner slots filled; withSkills: every skill slot
    // open (the tester account's unlock-all, 3 s in).
    explicit BattleRig(std::uint32_t seed, bool withPartners = false, bool withSkills = false)
        : PlayerRig(seed, "idlebattle-bench"), m_WithPartners(withPartners), m_WithSkills(withSkills)
    {
        engine::AudioContent::Register();
        GuideComponents::Register();
        BattleViewTypes::Register();
        DungeonKinds::Register();
        // The fighter classes, as the game registers them: the partners' shots and every skill.
        FightSkillTypes::Register();
        HeroSkillTypes::Register();
        if (m_WithSkills) GameConfig::IsWhiteTicket = true;
        m_Ready = OpenPlayer(
                      [this]
                      {
                          if (m_WithPartners)
                              m_Settings.SetString(GameHelper::GetGetUrl(GameEnum::NetType::UserMgr),
                                                   PartnersRecord());
                      }) &&
                  Wire();
    }

    ~BattleRig()
    {
        if (m_Stage) m_Stage->Dispose();
        m_EntityMgr.Dispose();
        m_ModelMgr.Dispose();
        m_PoolMgr.Dispose();
        for (auto it = m_Managers.rbegin(); it != m_Managers.rend(); ++it)
            (*it)();
        if (m_WithSkills) GameConfig::IsWhiteTicket = false;
    }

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

    // Ready, the field filled, and the monsters' walk in passed, so the field is in battle.
    bool InBattle()
    {
        if (!Ready() || !FillField()) return false;
        for (int i = 0; i < 300; ++i)
            Frame();
        return true;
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
    int Partners() const
    {
        RoleEntity* role = m_Stage->CurRoleEntity();
        int count = 0;
        if (role != nullptr)
            for (RoleEntity::InfoContainer* slot : role->PartnerSlotList())
                if (slot != nullptr && !slot->Empty()) ++count;
        return count;
    }
    int Shots() const
    {
        RoleEntity* role = m_Stage->CurRoleEntity();
        return role != nullptr ? static_cast<int>(role->NormalAtkActionViewCount()) : 0;
    }

private:
    // The battle's managers and the stage, on the loaded player.
    bool Wire()
    {
        Injection::Injector injector(m_Context);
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

    // A player with all five partner slots open and filled, so the partner figures fight too.
    static std::string PartnersRecord()
    {
        const std::int32_t partners[] = {21011, 21021, 22011, 22021, 23011};
        std::string slots;
        std::string items;
        for (int i = 0; i < 5; ++i)
        {
            const std::string id = std::to_string(partners[i]);
            slots += (i ? "," : "") + std::string(R"({"Id":)") + std::to_string(i) +
                     R"(,"IsUnLock":true,"EquipInfoId":)" + id + "}";
            items += (i ? "," : "") + std::string(R"({"Id":)") + id +
                     R"(,"Level":1,"CurCount":0,"IsEquipped":true,"EquippedSlotId":)" + std::to_string(i) +
                     R"(,"IsUnlock":true})";
        }
        return R"({"PartnersSlots":[)" + slots + R"(],"Partners":[)" + items + "]}";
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

    PoolMgr m_PoolMgr;
    EntityMgr m_EntityMgr;
    ModelMgr m_ModelMgr;
    MapMgr* m_MapMgr = nullptr;
    std::unique_ptr<GuideMgr> m_Guide;
    std::unique_ptr<PlayStage> m_Stage;
    // Disposers of the persisted managers, in the order made.
    std::vector<std::function<void()>> m_Managers;
    bool m_WithPartners = false;
    bool m_WithSkills = false;
};

inline double Percentile(std::vector<double> samples, double fraction)
{
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const std::size_t at = std::min(samples.size() - 1, static_cast<std::size_t>(fraction * samples.size()));
    return samples[at];
}

} // namespace bench_rig
