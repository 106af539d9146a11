#pragma once

#include "core/GameEnum.h"
#include "engine/core/Action.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine
{
class Transform;
}
namespace LumoFrameWork
{
class ViewBase;
}
class RigidbodyView;
class TriggerView;

// Movement and placement routines for world views, for effects and skills. A mover follows the
// view's frame (or fixed-step) list and its dispose list, so it ends by itself when the view is
// disposed or the goal is reached; ending removes exactly that mover's handlers. Moves go along
// the view's own axes at its Speed; arrival distances are measured in x and y.
class ViewHelp
{
public:
    // Toward the target each frame, mirrored toward it; finish once within 0.1 of it, or when
    // the view's trigger meets the target (it stands still while touching it).
    static void MoveToTarget(TriggerView* self, LumoFrameWork::ViewBase* target,
                             engine::Action<> finish = {});
    // Along its own up axis (turned toward direct first when lookAtTarget); finish, when given,
    // once within arrivedDistance of direct.
    static void Move(TriggerView* self, engine::Vector3 direct, bool lookAtTarget,
                     engine::Action<> finish = {}, float arrivedDistance = 0.1f);
    // The same until it has gone distance from where it started.
    static void MoveDistance(TriggerView* self, engine::Vector3 direct, float distance, bool lookAtTarget,
                             engine::Action<> finish = {});
    // Turns by rotateDir times speed degrees each frame (not scaled by time), until disposal.
    static void Rotate(TriggerView* self, engine::Vector3 rotateDir, float speed);
    // Circles the target at radius, speed degrees a frame, in local positions, until disposal.
    static void RotateAroundTarget(TriggerView* self, engine::Transform* target, float speed, float radius);
    // The same around another view, in world positions.
    static void RotateAroundTarget(TriggerView* self, TriggerView* target, float speed, float radius);
    // A throw under g = -10 that passes endPos after duration, on the fixed steps, until disposal.
    static void Parabola(TriggerView* self, engine::Vector3 startPos, engine::Vector3 endPos, float duration);

    // Self lies on the mirrored side of the target (right of an unrotated one).
    static bool NeedMarrior(const LumoFrameWork::ViewBase* self, const LumoFrameWork::ViewBase* target);
    static bool NeedMarrior(const LumoFrameWork::ViewBase* self, engine::Vector3 point);
    // The layer number is the engine layer named like targetLayer.
    static bool MatchLayer(const LumoFrameWork::ViewBase* self, int layer, GameEnum::Layer targetLayer);
    // num points around the origin at radius, the first a quarter turn before the target's
    // direction (the target's local position raised by radius).
    static std::vector<engine::Vector3> AverageCircle(const LumoFrameWork::ViewBase* self,
                                                      const engine::Transform* target, float radius, int num);
    // Pushes the physics-driven target away from self.
    static void AttackBack(const LumoFrameWork::ViewBase* self, RigidbodyView* target, float intensity);
    // The turn in degrees for a view that moved from lastPos, by the skill's direction.
    static float GetReflectionDir(const LumoFrameWork::ViewBase* self, engine::Vector3 lastPos,
                                  GameEnum::SkillTriggerDir skillDir);
    // Within a screen of the player (the reference screen at 100 pixels a unit).
    static bool InScreenRange(const LumoFrameWork::ViewBase* self, const LumoFrameWork::ViewBase* player);
    // Within the main camera's screen shrunk by offset on each side.
    static bool InScreenRange(const LumoFrameWork::ViewBase* self, engine::Vector2 offset);
    // A random point on the main camera's screen shrunk by offset, in steps of 0.001.
    static engine::Vector3 RandomScreenPos(const LumoFrameWork::ViewBase* self, engine::Vector2 offset);
};
