#pragma once

#include "battle/BattleFixture.h"

#include "battle/entities/RoleEntity.h"
#include "battle/entities/monsters/MonsterEntity.h"
#include "battle/maps/MonsterInfo.h"
#include "battle/models/MonsterModel.h"
#include "battle/models/RoleModel.h"
#include "battle/skills/IFightSkill.h"
#include "battle/stage/PlayStage.h"
#include "battle/views/BattleViewTypes.h"
#include "battle/views/GameView.h"
#include "battle/views/MonsterView.h"
#include "battle/views/NormalAtkView.h"
#include "battle/views/RoleView.h"
#include "core/GameConfig.h"
#include "core/events/EventManager.h"
#include "player/FightInfo.h"
#include "player/HeroInfo.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rules/GameHelperKeys.h"
#include "ui/startup/UIComponentTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace entity_test
{

// The hero's model with numbers a test can pin; unset values read the player's attributes.
class TestRoleModel : public RoleModel
{
public:
    std::optional<double> tripleHit, doubleHit, atk, crit, critHurt, recoverHp;

    double TripleHit() const override { return tripleHit ? *tripleHit : RoleModel::TripleHit(); }
    double DoubleHit() const override { return doubleHit ? *doubleHit : RoleModel::DoubleHit(); }
    double Atk() const override { return atk ? *atk : RoleModel::Atk(); }
    double Crit() const override { return crit ? *crit : RoleModel::Crit(); }
    double CritHurt() const override { return critHurt ? *critHurt : RoleModel::CritHurt(); }
    double RecoverHp() const override { return recoverHp ? *recoverHp : RoleModel::RecoverHp(); }
};

// One cast of a fake fighter, as the slot asked for it.
struct CastRecord
{
    std::int32_t slotItemId = 0;
    GameEntity* target = nullptr;
};

// A fighter that records its casts and reports its target hit at once when told to.
class FakeFighter : public IFightSkill
{
public:
    static inline std::vector<CastRecord>* Casts = nullptr;
    static inline bool HitAtOnce = false;

    bool CdAutoReset() const override { return m_CdAutoReset; }
    void SetCdAutoReset(bool value) override { m_CdAutoReset = value; }
    void Init(LumoFrameWork::PoolMgr* poolMgr, LumoFrameWork::Timer* timer, PlayStage*) override
    {
        initedWithServices = poolMgr != nullptr && timer != nullptr;
        m_CdAutoReset = true;
    }
    void Execute(FightInfo* info, engine::Vector2, GameEntity* targetEntity, HurtCallBack hurtCbk,
                 engine::Action<> finish) override
    {
        if (Casts != nullptr) Casts->push_back({info != nullptr ? info->Id : 0, targetEntity});
        if (HitAtOnce && hurtCbk) hurtCbk(std::vector<GameEntity*>{targetEntity});
        if (finish) finish();
    }
    void Update(float) override {}
    void UpdateTarget(GameEntity*) override {}
    void Dispose() override {}

    bool initedWithServices = false;

private:
    bool m_CdAutoReset = false;
};

// The battle fixture with the view types registered, every fight slot open, and makers of the
// hero and of monsters as the stage makes them (real templates, pools and managers). No stage
// is installed unless a test asks for one.
class EntityFixture : public battle_test::BattleFixture
{
protected:
    void SetUp() override
    {
        UIComponentTypes::Register();
        BattleViewTypes::Register();
        BattleFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LumoFrameWork::GameConfig::IsWhiteTicket = true;
        FakeFighter::Casts = &m_Casts;
        FakeFighter::HitAtOnce = false;
    }

    void TearDown() override
    {
        // Entities first (they point at the stage), then the stage, then the rest.
        DropBattle();
        if (m_Stage)
        {
            m_Stage->Dispose();
            m_Context.Uninstall(m_Stage.get());
        }
        m_Stage.reset();
        for (const std::string& name : m_Registered)
            IFightSkill::Unregister(name);
        BattleFixture::TearDown();
        FakeFighter::Casts = nullptr;
        LumoFrameWork::GameConfig::IsWhiteTicket = false;
    }

    // A stage in the context, for the entities that ask it for its monsters; never started.
    void InstallStage()
    {
        m_Stage = std::make_unique<PlayStage>();
        m_Context.Install(m_Stage.get());
        InjectNow(m_Stage.get());
    }

    void RegisterFakeFighter(const std::string& className)
    {
        IFightSkill::Register(className, [] { return std::make_unique<FakeFighter>(); });
        m_Registered.push_back(className);
    }

    // The hero made from the current hero's record, standing at its home position.
    RoleEntity* MakeHero(std::function<void(TestRoleModel&)> tune = {})
    {
        TestRoleModel* model = Models().CreateModel<TestRoleModel>(HeroProps());
        if (model == nullptr) return nullptr;
        if (tune) tune(*model);
        m_HeroModel = model;
        const ArtResourceTable* art = model->Info != nullptr ? model->Info->ArtHeroTable : nullptr;
        if (art == nullptr) return nullptr;
        RoleEntity* made = nullptr;
        Entities().CreateEntity<RoleEntity, RoleView>(
            model->Guid(), GameEnum::PoolType::PalyerEntity,
            GameHelper::GetSpineKey(GameEnum::SpineArtType::Hero, art->ResourceId),
            engine::Action<RoleEntity*>([&made](RoleEntity* entity) { made = entity; }));
        EXPECT_TRUE(RunBattleUntil([&made] { return made != nullptr; })) << "the hero's view did not arrive";
        // Live in the entity manager from the next update.
        BattleFrame();
        return made;
    }

    // A monster (MonsterTable 1001) with these numbers standing at x on the ground line.
    MonsterEntity* MakeMonster(float x, double hp, double atk = 1.0, float atkCd = 100.0f,
                               bool isBoss = false)
    {
        auto record = std::make_shared<MonsterInfo>(&Tables(), 1001, isBoss, hp, atk, 0, 0.0, atkCd);
        MonsterModel* model = CreateModelFrom<MonsterModel>(record);
        if (model == nullptr || record->ArtMonsterTable() == nullptr) return nullptr;
        MonsterEntity* made = nullptr;
        Entities().CreateEntity<MonsterEntity, MonsterView>(
            model->Guid(), GameEnum::PoolType::MosnterEntity,
            GameHelper::GetSpineKey(GameEnum::SpineArtType::Monster, record->ArtMonsterTable()->ResourceId),
            engine::Action<MonsterEntity*>(
                [&made, x](MonsterEntity* entity)
                {
                    // Placed before it goes live, as the stage places it.
                    made = entity;
                    if (entity->View() != nullptr) entity->View()->SetPosition({x, PlayStage::GroundY, 0.0f});
                }));
        EXPECT_TRUE(RunBattleUntil([&made] { return made != nullptr; }))
            << "the monster's view did not arrive";
        BattleFrame();
        return made;
    }

    // Loads the hero's shot template, so the shots of a volley arrive in the frame they leave.
    void PreloadShots(RoleEntity* hero)
    {
        const HeroInfo* info = m_HeroModel != nullptr ? m_HeroModel->Info : nullptr;
        ASSERT_TRUE(hero != nullptr && info != nullptr && info->ArtHeroNormalAtkTable != nullptr);
        bool arrived = false;
        Pools().Spawn<NormalAtkView>(GameEnum::PoolType::SkillEntity,
                                     GameHelper::GetSpineKey(GameEnum::SpineArtType::NormalAtk,
                                                             info->ArtHeroNormalAtkTable->ResourceId),
                                     engine::Action<NormalAtkView*>(
                                         [this, &arrived](NormalAtkView* view)
                                         {
                                             arrived = true;
                                             Pools().DeSpawn(static_cast<LumoFrameWork::IView*>(view), true);
                                         }));
        ASSERT_TRUE(RunBattleUntil([&arrived] { return arrived; }));
    }

    MonsterModel* ModelOf(MonsterEntity* monster)
    {
        return monster != nullptr ? Models().GetModel<MonsterModel>(monster->Guid()) : nullptr;
    }

    bool Alive(std::int32_t guid) { return Entities().GetEntity(guid) != nullptr; }

    TestRoleModel* m_HeroModel = nullptr;
    std::unique_ptr<PlayStage> m_Stage;
    std::vector<CastRecord> m_Casts;
    std::vector<std::string> m_Registered;
};

} // namespace entity_test
