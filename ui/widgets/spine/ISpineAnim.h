#pragma once

#include "core/GameEnum.h"
#include "engine/core/Action.h"
#include "ui/widgets/spine/SpineDressUpData.h"

#include <vector>

namespace engine
{
class Bone;
class Event;
class TrackEntry;
} // namespace engine

namespace LumoFrameWork
{

// Everything that plays skeletal animations by SpineAnimState and forwards chosen animation
// events as SpineEvent values: the UI items and panels, and the battle's animated units.
class ISpineAnim
{
public:
    virtual ~ISpineAnim() = default;

    // Starts without forwarded events; with keepIdle plays Idle in a loop.
    virtual void InitSpine(bool keepIdle) = 0;
    // loop 0 or less plays once and calls finish at the end; above 0 loops and never calls it.
    // The events named in spineEventNames go to eventCallBack.
    virtual void PlayAnim(GameEnum::SpineAnimState state, int loop, float speed, engine::Action<> finish,
                          engine::Action<GameEnum::SpineEvent> eventCallBack,
                          const std::vector<GameEnum::SpineEvent>& spineEventNames) = 0;
    // The handler of the skeleton's event channel.
    virtual void OnTriggerEvent(engine::TrackEntry* trackEntry, const engine::Event& e) = 0;
    // Replaces attachments of the default skin by pictures and repacks the result.
    virtual void DressUp(const std::vector<SpineDressUpData>& datas) = 0;
    // nullptr without a skeleton or such a bone.
    virtual engine::Bone* GetBone(GameEnum::SpineBoneName name) = 0;
};

} // namespace LumoFrameWork
