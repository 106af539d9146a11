#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace engine
{

class Object;
class Tween;

// Holds every running tween of the process and steps them once per frame, from the runtime's
// tweens slot (so a tween made during a frame takes its first step on the next one). A tween
// that loops forever whose target or owner lies in an asleep subtree (GameObject::SetAsleep: a
// panel hidden for its next open) is not stepped until it wakes: it keeps its time and calls
// nothing back meanwhile. A tween with an end runs to it, so its completion is not held back.
// A callback may make, kill or restart tweens, its own included: new tweens take their first
// step on the next frame, killed ones are freed after the step. An exception thrown by a tween's
// callback is logged and kills that tween; the others go on.
class TweenManager
{
public:
    // Steps every tween: scaled tweens by deltaTime, unscaled ones by unscaledDeltaTime.
    static void Update(float deltaTime, float unscaledDeltaTime);

    // Takes a new tween.
    static Tween* Add(std::unique_ptr<Tween> tween);
    template <class T, class... Args> static T* Create(Args&&... args)
    {
        return static_cast<T*>(Add(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // Gives up a tween that a sequence takes over; nullptr when the manager does not hold it.
    static std::unique_ptr<Tween> Detach(Tween* tween);

    // Kills the top-level tweens whose target is `target` (completing them first when asked);
    // returns how many.
    // Killed tweens are freed at the end of the next update.
    static int KillTweensOf(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    // Live top-level tweens (sequences count once).
    static std::size_t ActiveCount();
    // Room for this many tweens and sequences, so the first busy frames do not grow storage.
    static void SetCapacity(int tweens, int sequences);

    // Frees every tween at once, without callbacks (tests; not from a tween callback). Inside an
    // update it only kills them.
    static void Reset();

    // Held while tween callbacks may run outside an update (Complete, Kill...), so nothing is
    // freed under a running callback and a Reset from one only kills.
    class CallbackScope
    {
    public:
        CallbackScope();
        ~CallbackScope();
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;
    };

private:
    // Frees killed tweens; only between updates, so no tween is freed under its own callback.
    static void Sweep();
    // Loops forever and its live target or owner is a scene object, or a component of one, in
    // an asleep subtree.
    static bool TargetAsleep(const Tween& tween);
};

} // namespace engine
