/*
 * Runs the hooks of the service table by phase and keeps the pumps that objects have joined to a
 * slot. Run goes through the table in order, calling a slot's own step and then its pumps; RunDraw
 * does the same for draw hooks, and ResetAll goes backwards through the resets. The pumps live in
 * an array beside the table, indexed by the service's enum value. Hooks and pumps go through
 * Guarded, so one that throws is logged under its slot's name and the rest still run.
 */
#include "engine/core/RuntimeServices.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

#include <array>
#include <string>
#include <utility>

namespace engine
{
namespace
{

using Phase = RuntimeServices::Phase;
using Slot = RuntimeServices::Slot;
// Count is the last enumerator, so its value is the number of services before it; a new one has to
// be inserted ahead of it.
constexpr std::size_t SlotCount = static_cast<std::size_t>(RuntimeService::Count);

std::array<HandlerList<>, SlotCount>& Attached()
{
    static std::array<HandlerList<>, SlotCount> attached;
    return attached;
}

// Does not check the range, so callers taking a service from outside compare it with SlotCount
// first.
HandlerList<>& AttachedTo(RuntimeService service)
{
    return Attached()[static_cast<std::size_t>(service)];
}

template <class F> void Guarded(const Slot& slot, const char* what, F&& call)
{
    Exceptions::RunLogged(
        std::forward<F>(call),
        [&] { return std::string("Runtime: the ") + slot.name + " service threw in its " + what; });
}

} // namespace

const char* RuntimeServices::Name(RuntimeService service)
{
    const auto index = static_cast<std::size_t>(service);
    // Indexing by enum value relies on the table being in RuntimeService order. A value out of
    // range gives a fallback name, which lets Attach use this in its error message.
    return index < SlotCount ? Table()[index].name : "unknown";
}

Connection RuntimeServices::Attach(RuntimeService service, const Action<>& pump)
{
    const auto index = static_cast<std::size_t>(service);
    // The range test comes first, so the table is not read with a bad index. Slots of the Fixed,
    // Draw and None phases are refused with an error.
    if (index >= SlotCount || (Table()[index].phase != Phase::Start && Table()[index].phase != Phase::Late))
    {
        Log::Error(std::string("RuntimeServices::Attach: the ") + Name(service) + " service takes no pumps");
        return {};
    }
    // An empty or already joined pump is turned down without a log entry; the caller gets an empty
    // connection.
    if (!pump || AttachedTo(service).Contains(pump)) return {};
    return AttachedTo(service).Connect(pump);
}

bool RuntimeServices::IsAttached(RuntimeService service, const Action<>& pump)
{
    return static_cast<std::size_t>(service) < SlotCount && AttachedTo(service).Contains(pump);
}

void RuntimeServices::Run(Phase phase)
{
    for (const Slot& slot : Table())
    {
        if (slot.phase != phase) continue;
        if (slot.step != nullptr) Guarded(slot, "step", slot.step);
        // Works on a snapshot of the pumps, taken after the slot's own step, so a pump joined by
        // that step already runs in this pass.
        for (const auto& pump : AttachedTo(slot.service).Snapshot())
            Guarded(slot, "pump", pump);
    }
}

void RuntimeServices::RunDraw(DrawList& list)
{
    for (const Slot& slot : Table())
        if (slot.phase == Phase::Draw && slot.draw != nullptr)
            Guarded(slot, "draw", [&] { slot.draw(list); });
}

void RuntimeServices::ResetAll()
{
    const auto slots = Table();
    // Backwards, so a service is reset before the ones ahead of it in the table: Audio goes first
    // and Time last.
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot)
        if (slot->reset != nullptr) Guarded(*slot, "reset", slot->reset);
}

} // namespace engine
