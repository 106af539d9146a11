/*
 * Delays waking new objects until the outermost scope closes. A depth counter tracks nesting, Note
 * collects handles in one shared list, and the destructor that brings the depth to zero refreshes
 * the noted trees.
 */
#include "engine/core/BuildScope.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <unordered_set>
#include <vector>

namespace engine
{
namespace
{

int s_Depth = 0;

std::vector<Handle<GameObject>>& Noted()
{
    static std::vector<Handle<GameObject>> noted;
    return noted;
}

} // namespace

BuildScope::BuildScope()
{
    ++s_Depth;
}

BuildScope::~BuildScope()
{
    if (--s_Depth > 0) return;
    // Taken out before anything wakes: the depth is already zero, so a scope opened by waking code
    // closes as outermost and must find only its own notes.
    std::vector<Handle<GameObject>> noted = std::move(Noted());
    Noted().clear();

    std::unordered_set<const GameObject*> set;
    std::vector<GameObject*> alive;
    for (const auto& handle : noted)
        if (GameObject* object = handle.Get(); object != nullptr && set.insert(object).second)
            alive.push_back(object);

    // Bring each noted tree to life from its top, depth first, so parents awake before children.
    for (GameObject* object : alive)
    {
        // With A and its descendant B both noted, only A counts as top; B is refreshed once,
        // through A's subtree.
        bool top = true;
        for (const GameObject* parent = object->Parent(); parent != nullptr; parent = parent->Parent())
            if (set.count(parent) != 0)
            {
                top = false;
                break;
            }
        if (!top) continue;
        std::vector<GameObject*> subtree;
        object->CollectSubtree(subtree);
        for (GameObject* member : subtree)
            member->RefreshComponents();
    }
}

bool BuildScope::IsOpen()
{
    return s_Depth > 0;
}

void BuildScope::Note(GameObject* object)
{
    if (object != nullptr) Noted().push_back(Handle<GameObject>(object));
}

} // namespace engine
