#include "battle/entities/GameEntity.h"

#include "core/timer/CdTicker.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skin.h"

std::unordered_map<std::string, std::shared_ptr<const engine::Attachment>> GameEntity::_attachmentsDic;

GameEntity::GameEntity(std::int32_t guid) : TriggerEntity(guid) {}

GameEntity::~GameEntity() = default;

void GameEntity::Init() { TriggerEntity::Init(); }
void GameEntity::RegisterEvent() { TriggerEntity::RegisterEvent(); }
void GameEntity::UnRegisterEvent() { TriggerEntity::UnRegisterEvent(); }
void GameEntity::Pause(bool pause)
{
    TriggerEntity::Pause(pause);
    Paused = pause;
}
void GameEntity::Dispose() { TriggerEntity::Dispose(); }
void GameEntity::Update() {}
void GameEntity::SetSpineEventCallBack(engine::Action<GameEnum::SpineEvent> callBack)
{
    m_SpineEventCallBack = std::move(callBack);
}
void GameEntity::InitSpine(bool) {}
void GameEntity::PlayAnim(GameEnum::SpineAnimState, bool, float, engine::Action<>, engine::Action<GameEnum::SpineEvent>,
                          const std::vector<GameEnum::SpineEvent>&)
{
}
void GameEntity::PlayAnim(std::string_view, bool, float, engine::Action<>, engine::Action<GameEnum::SpineEvent>,
                          const std::vector<GameEnum::SpineEvent>&)
{
}
void GameEntity::OnSpineEvent(engine::TrackEntry*, const engine::Event&) {}
void GameEntity::DressUp(const std::vector<SpineDressUpData>&) {}
engine::Bone* GameEntity::GetBone(GameEnum::SpineBoneName) const { return nullptr; }
engine::Bone* GameEntity::GetBone(std::string_view) const { return nullptr; }
engine::Slot* GameEntity::GetSlot(std::string_view) const { return nullptr; }
void GameEntity::FirstInBattle() {}
void GameEntity::InBattle() {}
void GameEntity::InMoving() {}
void GameEntity::InNormal() {}
void GameEntity::HurtALlTarget(double, bool) {}
void GameEntity::HurtTarget(GameModel*, double, bool) {}
void GameEntity::OnTargetChangeEvent(LumoFrameWork::ModelBase*) {}
void GameEntity::OnSelfModelDodgeChangeEvent(GameModel*) {}
void GameEntity::OnHurtEffect() {}
void GameEntity::OnSelfModelDieEvent(GameModel*) {}
void GameEntity::OnSelfModelChangeEvent(GameModel*) {}
void GameEntity::ChangeState(EntityState state)
{
    m_State = state;
    isFirstInState = true;
}
GameModel* GameEntity::TargetModel() const { return nullptr; }
bool GameEntity::IsDie() const { return model == nullptr; }
bool GameEntity::SkillAuto() const { return false; }
void GameEntity::SetAnimationSpeed(float speed) { animationSpeed = speed; }
void GameEntity::OnNormalAtkExecute() {}
void GameEntity::RefreshViewParams() {}
engine::Vector3 GameEntity::NumberPosition(float) const { return {}; }
void GameEntity::StopListeningSpine() {}
void GameEntity::AddTargetDieHandler(GameModel*) {}
void GameEntity::RemoveTargetDieHandler() {}
