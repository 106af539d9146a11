#include "engine/ui/LayoutPass.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneVersion.h"
#include "engine/core/Exceptions.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <exception>
#include <string>

namespace engine
{
namespace
{

struct Entry
{
    Component* component;
    ILayoutController* controller;
    ILayoutElement* element; // the controller as an element (groups); nullptr for fitters
    bool group;
};

std::vector<Entry>& Registry()
{
    static std::vector<Entry> entries;
    return entries;
}

struct Active
{
    Component* component;
    ILayoutController* controller;
    ILayoutElement* element;
    int depth;
    bool group; // groups place after the self controllers (fitters) of their object
};

// What the last whole run was made from: each controller with its tree's change number.
struct Stamp
{
    const Component* component;
    std::uint64_t version;
    friend bool operator==(const Stamp&, const Stamp&) = default;
};

struct RunCache
{
    std::vector<Stamp> key;
    std::vector<Stamp> scratch;
    std::uint64_t global = 0;
    bool valid = false;
    std::uint64_t runs = 0;
    std::vector<Active> active;
};

RunCache& Cache()
{
    static RunCache cache;
    return cache;
}

template <class F> void Guarded(Component* component, const char* phase, F&& call)
{
    Exceptions::RunLogged(
        std::forward<F>(call),
        [&] { return std::string("LayoutPass: ") + phase + " of '" + component->DebugName() + "' threw"; });
}

} // namespace

void LayoutPass::Register(Component* component, ILayoutController* controller)
{
    Registry().push_back({component, controller, nullptr, false});
}

void LayoutPass::RegisterGroup(LayoutGroup* group)
{
    Registry().push_back({group, group, group, true});
}

void LayoutPass::Unregister(Component* component)
{
    std::erase_if(Registry(), [component](const Entry& entry) { return entry.component == component; });
}

std::size_t LayoutPass::ControllerCount()
{
    return Registry().size();
}

void LayoutPass::Update()
{
    RunCache& cache = Cache();
    cache.scratch.clear();
    for (const Entry& entry : Registry())
    {
        const GameObject* object = entry.component->GetGameObject();
        cache.scratch.push_back({entry.component, object != nullptr ? object->TreeVersion() : 0});
    }
    const std::uint64_t global = SceneVersion::Global();
    if (cache.valid && cache.global == global && cache.scratch == cache.key) return;
    // The stamps from before the run: a run that moved something runs once more at the next
    // pass, as when the layout ran every pass, until a run changes nothing.
    cache.key.swap(cache.scratch);
    cache.global = global;
    cache.valid = true;
    ++cache.runs;
    Run();
}

std::uint64_t LayoutPass::RunCount()
{
    return Cache().runs;
}

void LayoutPass::Run(const GameObject* root)
{
    // Kept between runs for its capacity; a run inside a run (a controller laying out a
    // subtree) takes a list of its own.
    static int nesting = 0;
    std::vector<Active> own;
    std::vector<Active>& active = nesting == 0 ? Cache().active : own;
    active.clear();
    ++nesting;
    struct Leave
    {
        ~Leave() { --nesting; }
    } leave;
    for (const Entry& entry : Registry())
    {
        const GameObject* object = entry.component->GetGameObject();
        if (object == nullptr || !entry.component->Enabled() || !object->ActiveInHierarchy() ||
            entry.component->IsDestroying())
            continue;
        if (root != nullptr && object != root && !object->IsChildOf(root)) continue;
        // The whole pass leaves asleep screens as they are; waking marks their tree changed.
        if (root == nullptr && object->AsleepInHierarchy()) continue;
        int levels = 0;
        for (const GameObject* up = object->Parent(); up != nullptr; up = up->Parent())
            ++levels;
        active.push_back({entry.component, entry.controller, entry.element, levels, entry.group});
    }
    if (active.empty()) return;
    // Children before parents for the sizes; parents before children for the placing.
    std::stable_sort(active.begin(), active.end(),
                     [](const Active& a, const Active& b)
                     {
                         if (a.depth != b.depth) return a.depth < b.depth;
                         return !a.group && b.group;
                     });
    for (int axis = 0; axis < 2; ++axis)
    {
        for (auto it = active.rbegin(); it != active.rend(); ++it)
            if (ILayoutElement* element = it->element)
                Guarded(it->component, "layout input",
                        [&]
                        {
                            if (axis == 0)
                                element->CalculateLayoutInputHorizontal();
                            else
                                element->CalculateLayoutInputVertical();
                        });
        for (const Active& entry : active)
            Guarded(entry.component, "layout",
                    [&]
                    {
                        if (axis == 0)
                            entry.controller->SetLayoutHorizontal();
                        else
                            entry.controller->SetLayoutVertical();
                    });
    }
}

} // namespace engine
