/*
 * Builds ready-made tweens for transforms, paths and text and hands them out as handles. Each
 * shortcut that moves an object turns down a null target, then gives the manager a tween made of a
 * getter, a setter, an end value and a duration. These getters and setters hold a raw pointer to
 * the object, so the tween is given that object as its target before the handle goes out. Text
 * tweens and sequences get no target here.
 */
#include "engine/tween/TweenShortcuts.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/tween/PathTween.h"

#include <cmath>
#include <string>

namespace engine
{

namespace
{

// Returns true when the caller has to stop. The callers then return an empty handle, so no tween
// exists whose functions would follow a null pointer. Place is the shortcut's name, for the log.
bool Missing(const void* target, const char* place)
{
    if (target != nullptr) return false;
    Log::Error(std::string(place) + ": no target");
    return true;
}

// Setting the target is what protects the raw pointer captured by the getter and setter: once that
// object is destroyed the tween is killed without touching it. It also lets KillTweensOf find the
// tween. A new shortcut that captures an object needs this step as well.
template <class T> TweenHandle Targeted(ValueTween<T>* tween, const Object* target)
{
    return TweenHandle(tween).SetTarget(target);
}

// Tweens one float of a transform. Get and set are copied into the tween's functions, so they must
// not refer to locals of the caller; the shortcuts pass lambdas without captures.
template <class Get, class Set>
TweenHandle Axis(Transform* target, float end, float duration, Get get, Set set)
{
    auto* tween = TweenManager::Create<ValueTween<float>>(
        [target, get] { return get(*target); }, [target, set](float v) { set(*target, v); }, end, duration);
    return Targeted(tween, target);
}

// Brings an angle difference into -180 to 180 degrees. fmod keeps the sign and drops whole turns,
// then one turn is added or taken off: 350 gives -10, -190 gives 170, and 540 gives 180. Exactly
// 180 or -180 stays as it is, so a half turn keeps its direction.
float ShortestDelta(float delta)
{
    delta = std::fmod(delta, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    else if (delta < -180.0f)
        delta += 360.0f;
    return delta;
}

// Moves the end by whole turns, axis by axis, so that plain interpolation from start goes the
// short way. From 350 to 10 the difference of -340 becomes 20 and the end becomes 370, so the
// value rises through 360 instead of falling back. The end may therefore lie outside 0 to 360.
void TakeShortestWay(const Vector3& start, Vector3& end)
{
    end = {start.x + ShortestDelta(end.x - start.x), start.y + ShortestDelta(end.y - start.y),
           start.z + ShortestDelta(end.z - start.z)};
}

// Shared by the world and local shortcuts; local picks the same space for reading and writing, as
// mixing them would start the turn from a wrong angle. Does not check the target, so callers must
// do so first.
TweenHandle Rotation(Transform* target, Vector3 end, float duration, RotateMode mode, bool local)
{
    auto* tween = TweenManager::Create<ValueTween<Vector3>>(
        [target, local] { return local ? target->LocalEulerAngles() : target->EulerAngles(); },
        [target, local](Vector3 v)
        {
            if (local)
                target->SetLocalEulerAngles(v);
            else
                target->SetEulerAngles(v);
        },
        end, duration);
    // In other modes the end is left as given, so a difference of more than half a turn is kept.
    if (mode == RotateMode::Shortest) tween->SetAdjust(&TakeShortestWay);
    return Targeted(tween, target);
}

} // namespace

// The sequence is a top-level tween in the manager's list from the start. Tweens added to it leave
// that list, and the sequence owns them from then on.
SequenceHandle CreateSequence()
{
    return SequenceHandle(TweenManager::Create<Sequence>());
}

TweenHandle DoMove(Transform* target, Vector3 end, float duration)
{
    if (Missing(target, "DoMove")) return {};
    // Writes all three axes at each step, so it overrides a single-axis tween running on the same
    // transform.
    return Targeted(TweenManager::Create<ValueTween<Vector3>>([target] { return target->Position(); },
                                                              [target](Vector3 v) { target->SetPosition(v); },
                                                              end, duration),
                    target);
}

TweenHandle DoMoveX(Transform* target, float end, float duration)
{
    if (Missing(target, "DoMoveX")) return {};
    return Axis(
        target, end, duration, [](Transform& t) { return t.Position().x; },
        [](Transform& t, float v)
        {
            // The position is read afresh at each step and only x is replaced: (1, 2, 3) with v =
            // 5 becomes (5, 2, 3). That lets DoMoveX and DoMoveY run on one transform together; a
            // position kept from the start would undo the other's work.
            Vector3 p = t.Position();
            p.x = v;
            t.SetPosition(p);
        });
}

TweenHandle DoMoveY(Transform* target, float end, float duration)
{
    if (Missing(target, "DoMoveY")) return {};
    return Axis(
        target, end, duration, [](Transform& t) { return t.Position().y; },
        [](Transform& t, float v)
        {
            Vector3 p = t.Position();
            p.y = v;
            t.SetPosition(p);
        });
}

TweenHandle DoMoveZ(Transform* target, float end, float duration)
{
    if (Missing(target, "DoMoveZ")) return {};
    return Axis(
        target, end, duration, [](Transform& t) { return t.Position().z; },
        [](Transform& t, float v)
        {
            Vector3 p = t.Position();
            p.z = v;
            t.SetPosition(p);
        });
}

TweenHandle DoLocalMove(Transform* target, Vector3 end, float duration)
{
    if (Missing(target, "DoLocalMove")) return {};
    return Targeted(TweenManager::Create<ValueTween<Vector3>>(
                        [target] { return target->LocalPosition(); },
                        [target](Vector3 v) { target->SetLocalPosition(v); }, end, duration),
                    target);
}

TweenHandle DoLocalMoveX(Transform* target, float end, float duration)
{
    if (Missing(target, "DoLocalMoveX")) return {};
    return Axis(
        target, end, duration, [](Transform& t) { return t.LocalPosition().x; },
        [](Transform& t, float v)
        {
            // Reads and writes the local position only, so movement of the parent does not alter
            // the value being tweened.
            Vector3 p = t.LocalPosition();
            p.x = v;
            t.SetLocalPosition(p);
        });
}

TweenHandle DoLocalMoveY(Transform* target, float end, float duration)
{
    if (Missing(target, "DoLocalMoveY")) return {};
    return Axis(
        target, end, duration, [](Transform& t) { return t.LocalPosition().y; },
        [](Transform& t, float v)
        {
            Vector3 p = t.LocalPosition();
            p.y = v;
            t.SetLocalPosition(p);
        });
}

TweenHandle DoLocalMoveZ(Transform* target, float end, float duration)
{
    if (Missing(target, "DoLocalMoveZ")) return {};
    return Axis(
        target, end, duration, [](Transform& t) { return t.LocalPosition().z; },
        [](Transform& t, float v)
        {
            Vector3 p = t.LocalPosition();
            p.z = v;
            t.SetLocalPosition(p);
        });
}

TweenHandle DoAnchorPos(RectTransform* target, Vector2 end, float duration)
{
    if (Missing(target, "DoAnchorPos")) return {};
    return Targeted(TweenManager::Create<ValueTween<Vector2>>(
                        [target] { return target->AnchoredPosition(); },
                        [target](Vector2 v) { target->SetAnchoredPosition(v); }, end, duration),
                    target);
}

TweenHandle DoAnchorPosX(RectTransform* target, float end, float duration)
{
    if (Missing(target, "DoAnchorPosX")) return {};
    // Axis hands its functions a Transform&, so the anchored position needs its own tween on the
    // RectTransform. As there, the other coordinate is read anew at each write.
    auto* tween = TweenManager::Create<ValueTween<float>>([target] { return target->AnchoredPosition().x; },
                                                          [target](float v)
                                                          {
                                                              Vector2 p = target->AnchoredPosition();
                                                              p.x = v;
                                                              target->SetAnchoredPosition(p);
                                                          },
                                                          end, duration);
    return Targeted(tween, target);
}

TweenHandle DoAnchorPosY(RectTransform* target, float end, float duration)
{
    if (Missing(target, "DoAnchorPosY")) return {};
    auto* tween = TweenManager::Create<ValueTween<float>>([target] { return target->AnchoredPosition().y; },
                                                          [target](float v)
                                                          {
                                                              Vector2 p = target->AnchoredPosition();
                                                              p.y = v;
                                                              target->SetAnchoredPosition(p);
                                                          },
                                                          end, duration);
    return Targeted(tween, target);
}

TweenHandle DoScale(Transform* target, Vector3 end, float duration)
{
    if (Missing(target, "DoScale")) return {};
    return Targeted(TweenManager::Create<ValueTween<Vector3>>(
                        [target] { return target->LocalScale(); },
                        [target](Vector3 v) { target->SetLocalScale(v); }, end, duration),
                    target);
}

TweenHandle DoScale(Transform* target, float end, float duration)
{
    // Each axis runs from its own current scale to the same end, so an uneven scale evens out on
    // the way: (1, 2, 1) with end 3 arrives at (3, 3, 3). The null check happens in the overload
    // called here.
    return DoScale(target, Vector3(end, end, end), duration);
}

TweenHandle DoRotate(Transform* target, Vector3 end, float duration, RotateMode mode)
{
    if (Missing(target, "DoRotate")) return {};
    return Rotation(target, end, duration, mode, false);
}

TweenHandle DoLocalRotate(Transform* target, Vector3 end, float duration, RotateMode mode)
{
    if (Missing(target, "DoLocalRotate")) return {};
    return Rotation(target, end, duration, mode, true);
}

TweenHandle DoPath(Transform* target, std::vector<Vector3> path, float duration)
{
    if (Missing(target, "DoPath")) return {};
    // Unlike a missing target, an empty path still makes a tween, so the caller gets a handle to a
    // real one.
    if (path.empty()) Log::Error("DoPath: the path has no points; the target stays where it is");
    auto* tween = TweenManager::Create<PathTween>([target] { return target->Position(); },
                                                  [target](Vector3 v) { target->SetPosition(v); },
                                                  std::move(path), duration);
    return TweenHandle(tween).SetTarget(target);
}

TweenHandle DoText(std::function<std::string()> getter, std::function<void(std::string)> setter,
                   std::string end, float duration, bool richText, ScrambleMode scramble,
                   std::string scrambleChars)
{
    // No target is set, because only the caller knows what the two functions touch. If they
    // capture an object that can be destroyed, set it as target or owner on the returned handle;
    // KillTweensOf finds the tween only by a target.
    return TweenHandle(TweenManager::Create<TextTween>(std::move(getter), std::move(setter), std::move(end),
                                                       duration, richText, scramble,
                                                       std::move(scrambleChars)));
}

int KillTweensOf(const Object* target, bool complete)
{
    // Reaches top-level tweens only: one that sits inside a sequence is neither killed nor counted
    // here.
    return TweenManager::KillTweensOf(target, complete);
}

} // namespace engine
