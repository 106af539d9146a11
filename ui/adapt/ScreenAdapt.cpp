/*
 * Finds a tagged object by walking the whole scene tree from its roots, so the cost grows with the
 * scene.
 */
#include "ui/adapt/ScreenAdapt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace ScreenAdapt
{
namespace
{

// Depth first: an object is tested before its children, and a whole branch before the next
// sibling.
engine::GameObject* Search(engine::GameObject* object, std::string_view tag)
{
    if (object->CompareTag(tag)) return object;
    for (engine::GameObject* child : object->Children())
        if (engine::GameObject* found = Search(child, tag)) return found;
    return nullptr;
}

} // namespace

engine::GameObject* FindWithTag(std::string_view tag)
{
    for (engine::GameObject* root : engine::Runtime::RootObjects())
        if (engine::GameObject* found = Search(root, tag)) return found;
    return nullptr;
}

} // namespace ScreenAdapt
