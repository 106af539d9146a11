#include "battle/stage/PlayStage.h"

#include "core/injection/Injector.h"

PlayStage::PlayStage() = default;
PlayStage::~PlayStage() = default;

void PlayStage::InjectMembers(Injection::Injector& injector) { injector.Member(context); }
void PlayStage::Init() {}
void PlayStage::Update() {}
void PlayStage::Dispose() { m_Lifetime.Expire(); }
void PlayStage::BattleBoss() {}
void PlayStage::MoveMap(bool, float, bool) {}
void PlayStage::ShakeCamera(float, float, std::int32_t, float) {}
void PlayStage::ShakeCamera(float, engine::Vector2, std::int32_t, float) {}
void PlayStage::AddViewQueue(std::shared_ptr<ViewQueueData> item) { ViewQueue.push_back(std::move(item)); }
engine::Vector2 PlayStage::GetMonsterBornPos(std::int32_t) { return {MonsterStarX, GroundY}; }
RoleEntity* PlayStage::CurRoleEntity() const { return nullptr; }
SceneMapItem* PlayStage::CurSceneMapItem() const { return nullptr; }
RoleParamStrengthView* PlayStage::RoleStrengthView() const { return nullptr; }
