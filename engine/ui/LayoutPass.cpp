#include "engine/ui/LayoutPass.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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
    int depth;
    bool group; // groups place after the self controllers (fitters) of their object
};

template <class F>
void Guarded(Component* component, const char* phase, F&& call)
{
    Exceptions::RunLogged(
        std::forward<F>(call),
        [&] { return std::string("LayoutPass: ") + phase + " of '" + component->DebugName() + "' threw"; });
}

} // namespace

void LayoutPass::Register(Component* component, ILayoutController* controller)
{
    Registry().push_back({component, controller});
}

void LayoutPass::Unregister(Component* component)
{
    std::erase_if(Registry(), [component](const Entry& entry) { return entry.component == component; });
}

std::size_t LayoutPass::ControllerCount()
{
    return Registry().size();
}

void LayoutPass::Run(const GameObject* root)
{
    std::vector<Active> active;
    for (const Entry& entry : Registry())
    {
        const GameObject* object = entry.component->GetGameObject();
        if (object == nullptr || !entry.component->Enabled() || !object->ActiveInHierarchy() || entry.component->IsDestroying())
            continue;
        if (root != nullptr && object != root && !object->IsChildOf(root))
            continue;
        int depth = 0;
        for (const GameObject* up = object->Parent(); up != nullptr; up = up->Parent())
            ++depth;
        active.push_back({entry.component, entry.controller, depth, dynamic_cast<LayoutGroup*>(entry.component) != nullptr});
    }
    if (active.empty())
        return;
    // Children before parents for the sizes; parents before children for the placing.
    std::stable_sort(active.begin(), active.end(), [](const Active& a, const Active& b) {
        if (a.depth != b.depth)
            return a.depth < b.depth;
        return !a.group && b.group;
    });
    for (int axis = 0; axis < 2; ++axis)
    {
        for (auto it = active.rbegin(); it != active.rend(); ++it)
            if (auto* element = dynamic_cast<ILayoutElement*>(it->component))
                Guarded(it->component, "layout input", [&] {
                    if (axis == 0)
                        element->CalculateLayoutInputHorizontal();
                    else
                        element->CalculateLayoutInputVertical();
                });
        for (const Active& entry : active)
            Guarded(entry.component, "layout", [&] {
                if (axis == 0)
                    entry.controller->SetLayoutHorizontal();
                else
                    entry.controller->SetLayoutVertical();
            });
    }
}

} // namespace engine
