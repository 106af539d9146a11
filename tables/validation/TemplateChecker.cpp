/*
 * Checks what the components of each view template point to. For one template it first maps paths
 * to objects over the whole tree, then walks the tree again and looks at the components' settings;
 * the map must be complete by then, as a reference may name an object further on. References are
 * found at any depth of the settings, sprites and skeletons just among a component's own top-level
 * settings. Problems go to the report and the walk carries on.
 */
#include "tables/validation/TemplateChecker.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/graphics/SpriteAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "tables/validation/LoadedAssets.h"
#include "tables/validation/ValidationReport.h"

#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace
{

using Paths = std::map<std::string, const engine::TemplateNode*, std::less<>>;

// Goes parent first, then children in order, which decides who is first when two objects share a
// path: emplace leaves an entry that is already there. The map points into the template, which
// must outlive it.
void CollectPaths(const engine::TemplateNode& node, Paths& paths)
{
    // The first object of a path wins, as lookups find it.
    paths.emplace(node.path, &node);
    for (const engine::TemplateNode& child : node.children)
        CollectPaths(child, paths);
}

// Types are compared as exact names, so asking for a base type does not find a component derived
// from it.
bool HasComponent(const engine::TemplateNode& node, std::string_view type)
{
    // Every object has its transform without naming it: a rect one under a UI root.
    if (type == "Transform") return true;
    if (type == "RectTransform" && node.ui) return true;
    for (const engine::TemplateComponent& component : node.components)
        if (component.type == type) return true;
    return false;
}

// Holds references to the caller's locals, so it must not outlive the pass over one template.
struct Where
{
    const std::string& file;
    const Paths& paths;
    ValidationReport& report;
    bool componentTypesKnown;
};

// Walks a settings value down to its references, growing member on the way so that a problem names
// the exact spot, such as Panel.Shop.slots[2].icon. Plain values end the walk.
void CheckRefs(const nlohmann::ordered_json& value, const std::string& member, const Where& where)
{
    if (value.is_array())
    {
        for (std::size_t i = 0; i < value.size(); ++i)
            CheckRefs(value[i], member + "[" + std::to_string(i) + "]", where);
        return;
    }
    if (!value.is_object()) return;
    const auto ref = value.find("ref");
    // An object whose "ref" is missing or no string is treated as ordinary settings and searched
    // further down.
    if (ref != value.end() && ref->is_string())
    {
        const std::string path = ref->get<std::string>();
        const auto target = where.paths.find(path);
        if (target == where.paths.end())
        {
            where.report.AddProblem(where.file, member,
                                    "refers to \"" + path + "\", which is no object of the template");
            return;
        }
        // A reference gives one problem at most: a type the registry lacks is reported as unknown
        // and not also as missing on the object. With componentTypesKnown false, such a type goes
        // straight to the second test.
        const auto component = value.find("component");
        if (component != value.end() && component->is_string() && where.componentTypesKnown &&
            !engine::ComponentRegistry::Has(component->get<std::string>()))
            where.report.AddProblem(where.file, member,
                                    "refers to a component of the unknown type " +
                                        component->get<std::string>());
        else if (component != value.end() && component->is_string() &&
                 !HasComponent(*target->second, component->get<std::string>()))
            where.report.AddProblem(where.file, member,
                                    "refers to a " + component->get<std::string>() + " of \"" + path +
                                        "\", which has none");
        return;
    }
    for (auto item = value.begin(); item != value.end(); ++item)
        CheckRefs(item.value(), member + "." + item.key(), where);
}

// A setting that is absent or no string comes back empty, which the callers take as nothing to
// check.
std::string Text(const nlohmann::ordered_json& settings, const char* name)
{
    const auto found = settings.find(name);
    return found != settings.end() && found->is_string() ? found->get<std::string>() : std::string();
}

void CheckSkeleton(const engine::TemplateComponent& component, const std::string& member,
                   const LoadedAssets& assets, const Where& where)
{
    const std::string address = Text(component.settings, "skeleton");
    if (address.empty()) return;
    const engine::SkeletonData* skeleton = assets.Skeleton(address);
    if (skeleton == nullptr)
    {
        where.report.AddProblem(where.file, member + ".skeleton",
                                "skeleton " + address + " is not in the catalog");
        // Without the skeleton there is nothing to look names up in, so animation and skin are
        // left alone.
        return;
    }
    const std::string animation = Text(component.settings, "animation");
    if (!animation.empty() && skeleton->FindAnimation(animation) == nullptr)
        where.report.AddProblem(where.file, member + ".animation",
                                address + " has no animation \"" + animation + "\"");
    const std::string skin = Text(component.settings, "skin");
    if (!skin.empty() && skeleton->FindSkin(skin) == nullptr)
        where.report.AddProblem(where.file, member + ".skin", address + " has no skin \"" + skin + "\"");
}

// "sprite" names a sprite asset, or with "atlas" a sprite of that atlas, as the views load them.
void CheckSprite(const engine::TemplateComponent& component, const std::string& member,
                 const LoadedAssets& assets, const Where& where)
{
    const std::string sprite = Text(component.settings, "sprite");
    if (sprite.empty()) return;
    const std::string atlasAddress = Text(component.settings, "atlas");
    // Without an atlas the setting is a catalog address; with one it is a name inside that atlas
    // and is not looked up in the catalog.
    if (atlasAddress.empty())
    {
        if (!engine::ContentSystem::Exists(sprite))
            where.report.AddProblem(where.file, member + ".sprite",
                                    "sprite " + sprite + " is not in the catalog");
        return;
    }
    const engine::SpriteAtlas* atlas = assets.Atlas(atlasAddress);
    if (atlas == nullptr)
        where.report.AddProblem(where.file, member + ".atlas",
                                "the atlas " + atlasAddress + " is not in the catalog");
    else if (atlas->GetSprite(sprite) == nullptr)
        where.report.AddProblem(where.file, member + ".sprite",
                                "sprite \"" + sprite + "\" is not in atlas " + atlasAddress);
}

void CheckNode(const engine::TemplateNode& node, const LoadedAssets& assets, const Where& where)
{
    for (const engine::TemplateComponent& component : node.components)
    {
        // The root has an empty path, so its components are reported as (root) and their type.
        const std::string member =
            (node.path.empty() ? std::string("(root)") : node.path) + "." + component.type;
        // The program skips a component it cannot make, and every setting with it.
        if (where.componentTypesKnown && !engine::ComponentRegistry::Has(component.type))
        {
            where.report.AddProblem(where.file, member, "unknown component type " + component.type);
            continue;
        }
        CheckRefs(component.settings, member, where);
        CheckSprite(component, member, assets, where);
        if (component.type == "SkeletonAnimation" || component.type == "SkeletonGraphic")
            CheckSkeleton(component, member, assets, where);
    }
    for (const engine::TemplateNode& child : node.children)
        CheckNode(child, assets, where);
}

} // namespace

void TemplateChecker::Check(const LoadedAssets& assets, ValidationReport& report, bool componentTypesKnown)
{
    for (const auto& [address, view] : assets.Templates())
    {
        // The map starts afresh for each template, since references stay within one. It and file
        // are named locals because Where keeps references to them until CheckNode returns.
        Paths paths;
        CollectPaths(view->Root(), paths);
        const std::string file = LoadedAssets::FileOf(address);
        CheckNode(view->Root(), assets, Where{file, paths, report, componentTypesKnown});
    }
}
