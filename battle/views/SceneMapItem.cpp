#include "battle/views/SceneMapItem.h"

#include "battle/views/CircleBg.h"
#include "engine/core/Transform.h"

void SceneMapItem::Awake() {}
void SceneMapItem::Active(bool) {}
void SceneMapItem::Pause(bool) {}
void SceneMapItem::MoveMap(bool, float, bool) {}
std::vector<CircleBg*> SceneMapItem::mapBgCtrls() const { return {}; }
engine::Transform* SceneMapItem::RoadTrans() const { return m_RoadTrans.Get(); }
