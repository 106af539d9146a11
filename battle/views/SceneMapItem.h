#pragma once

#include "core/world/HotBehaviour.h"
#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace engine
{
class Transform;
}

class CircleBg;

// The battle's background for one level look: its wrapping strips and the road layer that
// scrolls with the ground.
class SceneMapItem : public LumoFrameWork::HotBehaviour
{
public:
    // Collects the strips and the road layer.
    void Awake() override;

    void Init(const std::string& key) { MapKey = key; }
    void Active(bool active);
    void Pause(bool pause);
    // Every strip starts (at speed, its own Speed when 0) or stops.
    void MoveMap(bool move, float speed, bool smooth);

    // The strips still alive, in child order.
    std::vector<CircleBg*> mapBgCtrls() const;
    // The first child of the first child; nullptr when the template has none.
    engine::Transform* RoadTrans() const;
    std::string MapKey;

private:
    std::vector<engine::Handle<CircleBg>> m_MapBgHandles;
    engine::Handle<engine::Transform> m_RoadTrans;
};
