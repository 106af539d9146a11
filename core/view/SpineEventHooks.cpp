/*
 * Keeps at most one animation-event handler per host component in a map that lives as long as the
 * program. Replace takes the host's old handler off the state, then adds a new one that passes on
 * the events of one track entry. The map holds each handler because that is what a later Replace
 * needs to remove it. Keys are handles, so hosts that have been destroyed can be recognised and
 * pruned.
 */
#include "core/view/SpineEventHooks.h"

#include "core/ActionExtentions.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/EventData.h"

#include <string>
#include <unordered_map>

namespace
{

using Handler = engine::Action<engine::TrackEntry*, const engine::Event&>;
using HookMap = std::unordered_map<engine::Handle<engine::Component>, Handler>;

HookMap& Hooks()
{
    static HookMap hooks;
    return hooks;
}

// Hooks of destroyed hosts went with their states; forget them now and then.
void PruneGone(HookMap& hooks)
{
    // The threshold follows the number of survivors, so the full scan stays rare: the first runs
    // at 64 hooks, and if 10 survive the next runs at 84.
    static std::size_t pruneAt = 64;
    if (hooks.size() < pruneAt) return;
    std::erase_if(hooks, [](const auto& item) { return !item.first.IsAlive(); });
    pruneAt = hooks.size() * 2 + 64;
}

} // namespace

void SpineEventHooks::Replace(engine::Component* host, engine::AnimationState& state,
                              engine::TrackEntry* entry, const Callback& callBack)
{
    if (host == nullptr) return;
    HookMap& hooks = Hooks();
    const engine::Handle<engine::Component> key(host);
    if (auto found = hooks.find(key); found != hooks.end())
    {
        // A lambda handler equals only itself, so removing it from a state it was never added to
        // removes nothing.
        state.OnEvent.Remove(found->second);
        // The erase is needed even when a new hook follows, since emplace below would not
        // overwrite an existing key.
        hooks.erase(found);
    }
    if (entry == nullptr || !callBack) return;
    PruneGone(hooks);
    Handler handler = [entry, callBack, host](engine::TrackEntry* firing, const engine::Event& event)
    {
        // The state reports events of every entry it plays; entry is only compared by address
        // here, never dereferenced.
        if (firing != entry) return;
        GameEnum::SpineEvent value = GameEnum::SpineEvent::None;
        if (!GameEnum::TryParse(event.Data().Name(), value))
        {
            engine::Log::Error("GameHelper.PlayAnim: animation event '" + event.Data().Name() + "' of " +
                               host->DebugName() + " is not a SpineEvent");
            return;
        }
        ActionExtentions::SafeInvoke(callBack, value);
    };
    // Added before the move below; in the other order the state would receive a moved-from
    // handler.
    state.OnEvent.Add(handler);
    hooks.emplace(key, std::move(handler));
}

// Includes hooks of destroyed hosts that have not been pruned yet.
std::size_t SpineEventHooks::Count()
{
    return Hooks().size();
}
