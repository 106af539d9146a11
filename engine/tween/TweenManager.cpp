/*
 * Keeps the process-wide list of top-level tweens and steps, kills and frees them. A tween enters
 * through Add and remembers its slot; Detach takes it out again for a sequence and leaves a null
 * behind. Update ticks what is live, then Sweep closes the gaps and renumbers the slots. The
 * shared updating counter ties this together: while it is above 0 the list does not shrink, so
 * loops over it keep valid indices.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"

#include <exception>
#include <string>
#include <vector>

namespace engine
{

namespace
{

// Beyond any list size, so the range check in Detach turns away a tween that holds it.
constexpr std::size_t NoSlot = static_cast<std::size_t>(-1);

// A tween's m_ManagerSlot is its index in this list, so whatever moves an entry must rewrite that
// number too.
struct ManagerState
{
    // Top-level tweens; a slot is null once its tween went into a sequence.
    std::vector<std::unique_ptr<Tween>> tweens;
    // Depth of updates and other tween steps in progress; tweens are freed only at 0.
    int updating = 0;
};

ManagerState& State()
{
    static ManagerState state;
    return state;
}

} // namespace

// Shifts live tweens down in order, so the stepping order survives: [A, null, B] becomes [A, B]
// and B's slot goes from 2 to 1.
void TweenManager::Sweep()
{
    ManagerState& state = State();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < state.tweens.size(); ++i)
    {
        std::unique_ptr<Tween>& slot = state.tweens[i];
        if (!slot || slot->IsDestroyed()) continue;
        if (kept != i) state.tweens[kept] = std::move(slot);
        state.tweens[kept]->m_ManagerSlot = kept;
        ++kept;
    }
    // Freed after compaction: a destructor never runs while the list is half moved.
    std::vector<std::unique_ptr<Tween>> freed;
    for (std::size_t i = kept; i < state.tweens.size(); ++i)
        if (state.tweens[i]) freed.push_back(std::move(state.tweens[i]));
    state.tweens.resize(kept);
}

namespace
{

// Kills without completing, so a failure does not lead on to OnComplete. If the callback put its
// own tween into a sequence, the error is only logged, since a nested tween refuses Kill.
void FailTween(Tween& tween, const std::string& what)
{
    Log::Error(std::string("TweenManager: a ") + std::string(tween.KindName()) + " callback failed: " + what);
    if (!tween.IsDestroyed() && !tween.IsNested()) tween.Kill(false);
}

} // namespace

TweenManager::CallbackScope::CallbackScope()
{
    ++State().updating;
}

TweenManager::CallbackScope::~CallbackScope()
{
    // Does not sweep: a tween killed inside the scope keeps its memory until an Update ends with
    // the counter at 0.
    --State().updating;
}

namespace
{

// A component without a GameObject, or an object of any other kind, counts as awake.
bool InAsleepTree(const Object* object)
{
    if (const auto* component = dynamic_cast<const Component*>(object))
        return component->GetGameObject() != nullptr && component->GetGameObject()->AsleepInHierarchy();
    if (const auto* scene = dynamic_cast<const GameObject*>(object)) return scene->AsleepInHierarchy();
    return false;
}

} // namespace

bool TweenManager::TargetAsleep(const Tween& tween)
{
    // A tween with an end runs to it: its completion may carry a consequence (a turn's reward
    // shown after its screen closed). Those that loop forever (glows, pulses) are what a hidden
    // screen would pay for every frame. A gone target is the tween's own step to handle.
    if (tween.Loops() >= 0 || tween.TargetGone()) return false;
    // Looks at the tween's own target and owner, not at those of tweens inside a sequence. The raw
    // keys may be followed because TargetGone was ruled out above.
    return (tween.m_TargetKey != nullptr && InAsleepTree(tween.m_TargetKey)) ||
           (tween.m_OwnerKey != nullptr && InAsleepTree(tween.m_OwnerKey));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime)
{
    ManagerState& state = State();
    ++state.updating;
    // Only the tweens that existed when the step began; the list may grow meanwhile.
    const std::size_t count = state.tweens.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // A callback that adds tweens may reallocate the list; this pointer survives that, a
        // reference to the slot would not.
        Tween* tween = state.tweens[i].get();
        if (tween == nullptr || tween->IsDestroyed() || TargetAsleep(*tween)) continue;
        try
        {
            tween->Tick(deltaTime, unscaledDeltaTime);
        }
        catch (...)
        {
            FailTween(*tween, Exceptions::CurrentText());
        }
    }
    --state.updating;
    // An Update called from within a callback still sees 1 here, so the sweep is left to the
    // outermost one.
    if (state.updating == 0) Sweep();
}

Tween* TweenManager::Add(std::unique_ptr<Tween> tween)
{
    if (!tween) return nullptr;
    ManagerState& state = State();
    Tween* raw = tween.get();
    raw->m_ManagerSlot = state.tweens.size();
    state.tweens.push_back(std::move(tween));
    return raw;
}

std::unique_ptr<Tween> TweenManager::Detach(Tween* tween)
{
    ManagerState& state = State();
    if (tween == nullptr || tween->m_ManagerSlot >= state.tweens.size() ||
        state.tweens[tween->m_ManagerSlot].get() != tween)
        return nullptr;
    // The emptied slot stays until the next Sweep. Erasing it would shift the later tweens away
    // from their recorded slots.
    std::unique_ptr<Tween> owned = std::move(state.tweens[tween->m_ManagerSlot]);
    owned->m_ManagerSlot = NoSlot;
    return owned;
}

int TweenManager::KillTweensOf(const Object* target, bool complete)
{
    if (target == nullptr) return 0;
    ManagerState& state = State();
    int killed = 0;
    const std::size_t count = state.tweens.size();
    // The count taken beforehand spares tweens that completion callbacks start on the same target,
    // and keeps such restarts from prolonging the loop.
    for (std::size_t i = 0; i < count && i < state.tweens.size(); ++i)
    {
        Tween* tween = state.tweens[i].get();
        if (tween == nullptr || tween->IsDestroyed() || tween->Target() != target) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::KillAll(bool complete)
{
    ManagerState& state = State();
    int killed = 0;
    const std::size_t count = state.tweens.size();
    for (std::size_t i = 0; i < count && i < state.tweens.size(); ++i)
    {
        Tween* tween = state.tweens[i].get();
        if (tween == nullptr || tween->IsDestroyed()) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

// Walks the list because its size also counts killed tweens and emptied slots: one live, one
// killed and one null give 1.
std::size_t TweenManager::ActiveCount()
{
    std::size_t n = 0;
    for (const auto& tween : State().tweens)
        n += (tween && !tween->IsDestroyed()) ? 1 : 0;
    return n;
}

void TweenManager::SetCapacity(int tweens, int sequences)
{
    if (tweens < 0 || sequences < 0)
    {
        Log::Error("TweenManager::SetCapacity: capacities must not be negative (" + std::to_string(tweens) +
                   ", " + std::to_string(sequences) + ")");
        return;
    }
    State().tweens.reserve(static_cast<std::size_t>(tweens) + static_cast<std::size_t>(sequences));
}

void TweenManager::Reset()
{
    ManagerState& state = State();
    if (state.updating > 0)
    {
        Log::Error("TweenManager::Reset: called from a tween callback; the tweens are killed instead");
        for (std::size_t i = 0; i < state.tweens.size(); ++i)
            if (Tween* tween = state.tweens[i].get(); tween != nullptr && !tween->IsDestroyed())
                tween->Kill(false);
        return;
    }
    // The list is emptied before the tweens are destroyed, so a destructor that reaches the
    // manager finds no half-freed entries.
    std::vector<std::unique_ptr<Tween>> freed = std::move(state.tweens);
    state.tweens.clear();
    freed.clear();
}

} // namespace engine
