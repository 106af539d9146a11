/*
 * Moves, turns and throws views through small step functions hung on a view's own signals, and
 * answers placement questions such as mirroring, screen range and points on a circle. The movers
 * share Start, which connects a step to the frame or fixed-step signal and drops the handlers once
 * the step returns false or the view is disposed. Their state lives in the step's captures, so
 * nothing is kept here between calls and several movers can run on one view. Targets are held by
 * handle and looked up again on each step.
 */
#include "battle/scene/ViewHelp.h"

#include "battle/scene/RigidbodyView.h"
#include "battle/views/TriggerView.h"
#include "core/entities/EntityBase.h"
#include "core/helpers/ToolsGeometry.h"
#include "core/helpers/ToolsRandom.h"
#include "core/world/GameEntry.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include <utility>

namespace
{

using engine::Vector3;
using LumoFrameWork::ViewBase;

// Half the reference screen (1080 x 1920 at 100 pixels a unit).
constexpr float HalfScreenWidth = 5.4f;
constexpr float HalfScreenHeight = 9.6f;
constexpr float RadToDeg = 57.29578f;

// One running mover: its handlers on the view, removed together.
struct Mover
{
    std::vector<engine::Connection> handlers;

    void Release() { handlers.clear(); }
};

// Starts a mover on the view's frame list (or fixed-step list) that ends with the view's
// disposal; step gets the mover and answers false to end it.
template <class Step> std::shared_ptr<Mover> Start(TriggerView* self, bool fixedStep, Step step)
{
    auto mover = std::make_shared<Mover>();
    // A null view gives a mover without handlers that never steps, which is why Rotate can pass
    // self on unchecked.
    if (self == nullptr) return mover;
    const engine::Handle<TriggerView> view(self);
    // The tick holds the mover by shared pointer and so keeps it alive while connected; callers
    // that drop the returned pointer rely on this.
    auto tick = [mover, view, step = std::move(step)]() mutable
    {
        TriggerView* live = view.Get();
        // Checked before the step, which gets a plain reference and must not run on a view that is
        // gone or disposed.
        if (live == nullptr || live->Disposed())
        {
            mover->Release();
            return;
        }
        if (!step(*live, *mover)) mover->Release();
    };
    mover->handlers.push_back(fixedStep ? self->OnFixedUpdateEvent.Connect(std::move(tick))
                                        : self->OnUpdateEvent.Connect(std::move(tick)));
    // Lets go of the handlers at disposal, without waiting for another tick.
    mover->handlers.push_back(self->OnDisposeEvent.Connect([mover] { mover->Release(); }));
    return mover;
}

float PlanarDistance(Vector3 a, Vector3 b)
{
    // Depth is left out, so views at different z can still count as arrived.
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Along the view's own axes.
void TranslateSelf(engine::Transform& transform, Vector3 offset)
{
    // The rotation turns the offset first: for a view turned 90 degrees about z, up (0, 1) becomes
    // (-1, 0).
    transform.Translate(transform.Rotation() * offset);
}

void LookAt(TriggerView& self, Vector3 point)
{
    // Sets all three local angles, so any tilt about x or y is reset to 0.
    self.SetLocalEulerAngles({0.0f, 0.0f, Tools::GetAngle(point, self.Position())});
}

Vector3 TurnAboutZ(Vector3 v, float degrees)
{
    return engine::Quaternion::Euler(0.0f, 0.0f, degrees) * v;
}

} // namespace

void ViewHelp::MoveToTarget(TriggerView* self, ViewBase* target, engine::Action<> finish)
{
    if (self == nullptr || target == nullptr) return;
    const engine::Handle<ViewBase> goal(target);
    // Shared because the frame step and the two trigger handlers are separate closures that must
    // see the same flag.
    auto touching = std::make_shared<bool>(false);
    // Each frame moves along the direction worked out at the end of the frame before, so a moving
    // target is chased one frame behind; this is the value for the first frame.
    auto direction = std::make_shared<Vector3>((target->Position() - self->Position()).Normalized());
    auto mover =
        Start(self, false,
              [goal, touching, direction, finish](TriggerView& view, Mover&)
              {
                  ViewBase* live = goal.Get();
                  // The target is gone: the mover ends without calling finish.
                  if (live == nullptr) return false;
                  const float speed = *touching ? 0.0f : view.Speed;
                  TranslateSelf(*view.GetTransform(), *direction * speed * engine::Time::DeltaTime());
                  view.SetMirrorX(NeedMarrior(&view, live));
                  if (PlanarDistance(view.Position(), live->Position()) < 0.1f)
                  {
                      if (finish) finish();
                      return false;
                  }
                  *direction = (live->Position() - view.Position()).Normalized();
                  return true;
              });
    // Weak, so the trigger handler does not keep the mover alive as well; the tick already does.
    const std::weak_ptr<Mover> weak = mover;
    mover->handlers.push_back(self->OnTriggerEnterEvent.Connect(
        [weak, goal, touching, finish](TriggerView*, ViewBase* other)
        {
            // The null test matters: without it a null other would equal an expired goal and count
            // as a hit.
            if (other == nullptr || other != goal.Get()) return;
            *touching = true;
            if (auto live = weak.lock()) live->Release();
            if (finish) finish();
        }));
    mover->handlers.push_back(self->OnTriggerExitEvent.Connect(
        [goal, touching](TriggerView*, ViewBase* other)
        {
            if (other != nullptr && other == goal.Get()) *touching = false;
        }));
}

void ViewHelp::Move(TriggerView* self, Vector3 direct, bool lookAtTarget, engine::Action<> finish,
                    float arrivedDistance)
{
    if (self == nullptr) return;
    // Here direct is a point. The view turns to it once and is not steered afterwards; without
    // lookAtTarget it flies along its present up axis, wherever direct lies.
    if (lookAtTarget) LookAt(*self, direct);
    Start(self, false,
          [direct, finish, arrivedDistance](TriggerView& view, Mover&)
          {
              TranslateSelf(*view.GetTransform(), Vector3::Up() * view.Speed * engine::Time::DeltaTime());
              // Without finish the distance is not tested at all, and the view flies on until its
              // disposal.
              if (finish && PlanarDistance(view.Position(), direct) < arrivedDistance)
              {
                  finish();
                  return false;
              }
              return true;
          });
}

void ViewHelp::MoveDistance(TriggerView* self, Vector3 direct, float distance, bool lookAtTarget,
                            engine::Action<> finish)
{
    if (self == nullptr) return;
    if (lookAtTarget) LookAt(*self, direct);
    const Vector3 start = self->Position();
    Start(self, false,
          [start, distance, finish](TriggerView& view, Mover&)
          {
              TranslateSelf(*view.GetTransform(), Vector3::Up() * view.Speed * engine::Time::DeltaTime());
              // Measured straight from start, not along the path, and tested after the step, so
              // the view can end up to one step too far: at Speed 5 and 0.02 s a frame the steps
              // are 0.1, and a distance of 0.25 ends at 0.3. A distance of 0 or less ends on the
              // first frame.
              if (PlanarDistance(view.Position(), start) >= distance)
              {
                  if (finish) finish();
                  return false;
              }
              return true;
          });
}

void ViewHelp::Rotate(TriggerView* self, Vector3 rotateDir, float speed)
{
    Start(self, false,
          [rotateDir, speed](TriggerView& view, Mover&)
          {
              engine::Transform* transform = view.GetTransform();
              // Multiplying on the right turns about the view's own axes. With rotateDir (0, 0, 1)
              // and speed 3, 60 frames make 180 degrees, however long they take.
              transform->SetLocalRotation(transform->LocalRotation() *
                                          engine::Quaternion::Euler(rotateDir * speed));
              return true;
          });
}

void ViewHelp::RotateAroundTarget(TriggerView* self, engine::Transform* target, float speed, float radius)
{
    if (target == nullptr) return;
    const engine::Handle<engine::Transform> centre(target);
    Start(self, false,
          [centre, speed, radius](TriggerView& view, Mover&)
          {
              const engine::Transform* live = centre.Get();
              // A target that is gone ends the circling and leaves the view where it is.
              if (live == nullptr) return false;
              // Only the direction of the offset is used and the length is set to radius each
              // frame, so the view jumps onto the circle at once. From 3 to the right of the
              // target, speed 90 and radius 2 put it 2 above. Local positions compare properly
              // only under a common parent.
              const Vector3 offset = view.LocalPosition() - live->LocalPosition();
              view.SetLocalPosition(live->LocalPosition() + TurnAboutZ(offset.Normalized(), speed) * radius);
              return true;
          });
}

void ViewHelp::RotateAroundTarget(TriggerView* self, TriggerView* target, float speed, float radius)
{
    if (target == nullptr) return;
    const engine::Handle<TriggerView> centre(target);
    Start(self, false,
          [centre, speed, radius](TriggerView& view, Mover&)
          {
              const TriggerView* live = centre.Get();
              if (live == nullptr) return false;
              const Vector3 offset = view.Position() - live->Position();
              // World positions allow the two views to have different parents.
              view.SetPosition(live->Position() + TurnAboutZ(offset.Normalized(), speed) * radius);
              return true;
          });
}

void ViewHelp::Parabola(TriggerView* self, Vector3 startPos, Vector3 endPos, float duration)
{
    if (self == nullptr) return;
    // Written as a negation so that a NaN duration takes this branch too.
    if (!(duration > 0.0f))
    {
        // The start speed divides by the duration.
        self->SetPosition(endPos);
        return;
    }
    constexpr float g = -10.0f;
    self->SetPosition(startPos);
    // Solves start + v * t + g * t * t / 2 = end for v at t = duration. With equal heights and 2 s
    // the upward speed is 10: 10 * 2 - 5 * 4 = 0.
    const Vector3 initial{(endPos.x - startPos.x) / duration,
                          (endPos.y - startPos.y) / duration - 0.5f * g * duration, 0.0f};
    // The step's captures are const, so the running time sits behind a pointer it can write
    // through.
    auto elapsed = std::make_shared<float>(0.0f);
    Start(self, true,
          [initial, elapsed](TriggerView& view, Mover&)
          {
              const float step = engine::Time::FixedDeltaTime();
              *elapsed += step;
              const Vector3 velocity = initial + Vector3{0.0f, g * *elapsed, 0.0f};
              TranslateSelf(*view.GetTransform(), velocity * step);
              return true;
          });
}

bool ViewHelp::NeedMarrior(const ViewBase* self, const ViewBase* target)
{
    if (self == nullptr || target == nullptr) return false;
    return Tools::NeedMarrior(self->Position(), *target->GetTransform());
}

bool ViewHelp::NeedMarrior(const ViewBase* self, Vector3 point)
{
    // Compares x alone, unlike the overload above, which hands over the target's whole transform;
    // an equal x gives false.
    return self != nullptr && self->Position().x > point.x;
}

bool ViewHelp::MatchLayer(const ViewBase*, int layer, GameEnum::Layer targetLayer)
{
    return LumoFrameWork::EntityBase::MatchLayer(layer, targetLayer);
}

std::vector<Vector3> ViewHelp::AverageCircle(const ViewBase*, const engine::Transform* target, float radius,
                                             int num)
{
    std::vector<Vector3> points;
    if (target == nullptr || num <= 0) return points;
    // Only a direction: a target at its parent's origin gives straight up for a positive radius.
    const Vector3 b = (target->LocalPosition() + Vector3{0.0f, radius, 0.0f}).Normalized();
    // The angle uses i - 1, so the first point lies one spacing before b: num 4 gives -90, 0, 90
    // and 180 degrees, num 8 starts at -45. The points are offsets around the origin, to which a
    // caller adds its centre.
    for (int i = 0; i < num; ++i)
        points.push_back(
            TurnAboutZ(b * radius, 360.0f / static_cast<float>(num) * static_cast<float>(i - 1)));
    return points;
}

void ViewHelp::AttackBack(const ViewBase* self, RigidbodyView* target, float intensity)
{
    if (self == nullptr || target == nullptr || target->Rb() == nullptr) return;
    // The force has the same length at any distance: intensity 0.5 gives 300. It is normalized
    // with z included, so a difference in depth takes away from the push in x and y.
    const Vector3 away = (target->Position() - self->Position()).Normalized() * intensity * 600.0f;
    target->Rb()->AddForce({away.x, away.y});
}

float ViewHelp::GetReflectionDir(const ViewBase* self, Vector3 lastPos, GameEnum::SkillTriggerDir skillDir)
{
    if (self == nullptr) return 0.0f;
    const Vector3 n = (self->Position() - lastPos).Normalized();
    // The angle between the movement and up, from 0 to 180, which does not tell left from right:
    // both sideways moves give 90. The clamp is needed because rounding can push the dot product
    // past 1, where acos gives NaN.
    const float r = std::acos(std::clamp(Vector3::Dot(n, Vector3::Up()), -1.0f, 1.0f)) * RadToDeg;
    switch (skillDir)
    {
    case GameEnum::SkillTriggerDir::Right:
        return r;
    case GameEnum::SkillTriggerDir::Left:
        return -r;
    default:
        // The rest of the half turn, signed by side: 45 degrees left of up gives 135, 45 degrees
        // right gives -135, and straight up counts as left and gives 180.
        return Vector3::Dot(n, Vector3::Right()) <= 0.0f ? 180.0f - r : r - 180.0f;
    }
}

bool ViewHelp::InScreenRange(const ViewBase* self, const ViewBase* player)
{
    if (self == nullptr || player == nullptr) return false;
    const Vector3 at = self->Position();
    const Vector3 centre = player->Position();
    // A full screen to each side of the player, not half of one: at a ratio of 1 that is 10.8 in x
    // and 19.2 in y.
    const float halfWidth = LumoFrameWork::GameEntry::ScreenRatio() * HalfScreenWidth * 2.0f;
    return std::fabs(at.x - centre.x) <= halfWidth && std::fabs(at.y - centre.y) <= HalfScreenHeight * 2.0f;
}

bool ViewHelp::InScreenRange(const ViewBase* self, engine::Vector2 offset)
{
    const engine::Camera* camera = engine::Camera::Main();
    if (self == nullptr || camera == nullptr) return false;
    const Vector3 at = self->Position();
    const Vector3 centre = camera->GetTransform()->Position();
    // A negative offset widens the range; one larger than half the screen makes the limit
    // negative, and nothing matches. At a ratio of 1 an offset of 0.4 leaves 5.0.
    const float halfWidth = LumoFrameWork::GameEntry::ScreenRatio() * HalfScreenWidth - offset.x;
    const float halfHeight = HalfScreenHeight - offset.y;
    return std::fabs(at.x - centre.x) <= halfWidth && std::fabs(at.y - centre.y) <= halfHeight;
}

Vector3 ViewHelp::RandomScreenPos(const ViewBase* self, engine::Vector2 offset)
{
    const engine::Camera* camera = engine::Camera::Main();
    // With no view or no main camera the result is the origin.
    if (self == nullptr || camera == nullptr) return {};
    const Vector3 centre = camera->GetTransform()->Position();
    const float halfWidth = LumoFrameWork::GameEntry::ScreenRatio() * HalfScreenWidth;
    // The offset comes off both ends: centre 0, ratio 1 and offset 1 draw x from -4.4 to 4.4.
    const float x =
        Tools::RandomFloat(centre.x - halfWidth + offset.x, centre.x + halfWidth - offset.x, false);
    const float y = Tools::RandomFloat(centre.y - HalfScreenHeight + offset.y,
                                       centre.y + HalfScreenHeight - offset.y, false);
    return {x, y, 0.0f};
}
