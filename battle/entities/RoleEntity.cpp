#include "battle/entities/RoleEntity.h"

#include "ui/paths/ProjectilePathBomb.h"

const engine::Vector3 RoleEntity::PartnerSlotPositions[RoleEntity::MaxPartnerCount] = {
    {0.7f, 0.85f, 0.0f}, {0.7f, -0.85f, 0.0f}, {-1.2f, 0.0f, 0.0f}, {-1.2f, 0.85f, 0.0f}, {-1.2f, -0.85f, 0.0f},
};

RoleEntity::RoleEntity(std::int32_t guid) : GameEntity(guid) {}

RoleEntity::~RoleEntity() = default;

void RoleEntity::Init() { GameEntity::Init(); }
void RoleEntity::Update() { GameEntity::Update(); }
void RoleEntity::Pause(bool pause) { GameEntity::Pause(pause); }
void RoleEntity::Dispose() { GameEntity::Dispose(); }
void RoleEntity::FirstInBattle() { GameEntity::FirstInBattle(); }
void RoleEntity::FirstInMoving() {}
void RoleEntity::InNormal() { GameEntity::InNormal(); }
void RoleEntity::NormalAtkExecute() {}
void RoleEntity::FindEnemy() {}
void RoleEntity::HurtTarget(double, bool) {}
void RoleEntity::HurtTarget(GameEntity*, double, bool) {}
void RoleEntity::OnTargetChangeEvent(LumoFrameWork::ModelBase* modelBase) { GameEntity::OnTargetChangeEvent(modelBase); }
void RoleEntity::OnTargetDieEvent(GameModel*) {}
void RoleEntity::OnHurtEffect() { GameEntity::OnHurtEffect(); }
void RoleEntity::OnSelfModelDieEvent(GameModel* model) { GameEntity::OnSelfModelDieEvent(model); }
void RoleEntity::Move(bool) {}
void RoleEntity::RefreshSlotPartners() {}
void RoleEntity::RefreshSlotSkills() {}
void RoleEntity::RefreshSkillFullCd() {}
void RoleEntity::RefreshHeroSelfSkill(HeroInfo*) {}
void RoleEntity::ResetHp2Max() {}
void RoleEntity::OnSkillAutoChange() {}
void RoleEntity::SwitchAnim(GameEnum::SpineAnimState, bool, float) {}
void RoleEntity::SwitchPartnerAnim(GameEnum::SpineAnimState, int, float) {}
AtkAction* RoleEntity::GetUsefulAtkAction() { return nullptr; }
void RoleEntity::RecoverHp() {}
std::vector<RoleEntity::InfoContainer*> RoleEntity::SkillSlotList() const { return {}; }
std::vector<RoleEntity::InfoContainer*> RoleEntity::PartnerSlotList() const { return {}; }
std::size_t RoleEntity::NormalAtkActionViewCount() const { return 0; }
void RoleEntity::OnNormalAtkViewSpawn(NormalAtkView*, int, engine::Vector3) {}
void RoleEntity::OnNormalAtkArrive(LumoFrameWork::ViewBase*) {}
void RoleEntity::ReturnShot(LumoFrameWork::ViewBase*) {}
void RoleEntity::OnHeroInfoChanged(HeroInfo*) {}
void RoleEntity::PlaySound(std::int32_t, bool) const {}
