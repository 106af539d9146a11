/*
 * Turns a parsed template tree into scene objects. TreeBuilder walks the nodes depth first: it
 * makes an object, applies its layer, tag and transform, adds its components, then does the same
 * for the children. Settings functions may bind references while later objects do not exist yet,
 * so these wait in the builder's TemplateRefs and are resolved in one pass after the walk. Unknown
 * layers, unknown component types and failing settings are logged with the template and object,
 * and the build goes on.
 */
#include "engine/content/TemplateInstantiator.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/BuildScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"

#include <exception>
#include <string>

namespace engine
{
namespace
{

Vector2 ToVector2(const TemplateTransform::Vec2& v)
{
    return {v[0], v[1]};
}

Vector3 ToVector3(const TemplateTransform::Vec3& v)
{
    return {v[0], v[1], v[2]};
}

class TreeBuilder
{
public:
    explicit TreeBuilder(const TemplateAsset& asset) : m_Asset(asset) {}

    // Recurses one call per tree level, so the depth of the tree sets the stack use; for parsed
    // templates TemplateParser::MaxDepth bounds it.
    GameObject* Build(const TemplateNode& node, GameObject* parent)
    {
        GameObject* object =
            node.ui ? GameObject::CreateUI(node.name, parent) : GameObject::Create(node.name, parent);
        ApplyObject(node, *object);
        ApplyTransform(node, *object);
        for (const auto& component : node.components)
            AddComponent(node, component, *object);
        for (const auto& child : node.children)
            Build(child, object);
        // Done last, so the components and the whole subtree are attached before the object is
        // switched off.
        if (!node.active) object->SetActive(false);
        return object;
    }

    TemplateRefs& Refs() { return m_Refs; }

private:
    std::string Where(const TemplateNode& node) const
    {
        return "Template '" + m_Asset.Name() + "' object '" + ObjectPath(node) + "'";
    }

    // The root's path is empty, so messages fall back to its name.
    static std::string ObjectPath(const TemplateNode& node)
    {
        return node.path.empty() ? node.name : node.path;
    }

    void ApplyObject(const TemplateNode& node, GameObject& object)
    {
        if (!node.layer.empty())
        {
            const int layer = LayerMask::NameToLayer(node.layer);
            if (layer < 0)
                Log::Error(Where(node) + ": unknown layer '" + node.layer + "'; the default layer is kept");
            else
                object.SetLayer(layer);
        }
        if (!node.tag.empty()) object.SetTag(node.tag);
    }

    static void ApplyTransform(const TemplateNode& node, GameObject& object)
    {
        const TemplateTransform& values = node.transform;
        Transform* transform = object.GetTransform();
        if (values.position) transform->SetLocalPosition(ToVector3(*values.position));
        if (values.rotation) transform->SetLocalEulerAngles(ToVector3(*values.rotation));
        if (values.scale) transform->SetLocalScale(ToVector3(*values.scale));
        RectTransform* rect = object.GetRectTransform();
        if (rect == nullptr) return;
        if (values.anchorMin) rect->SetAnchorMin(ToVector2(*values.anchorMin));
        if (values.anchorMax) rect->SetAnchorMax(ToVector2(*values.anchorMax));
        if (values.sizeDelta) rect->SetSizeDelta(ToVector2(*values.sizeDelta));
        if (values.pivot)
        {
            // The file holds plain values: moving the pivot must not move the anchored position.
            const Vector2 anchored = rect->AnchoredPosition();
            rect->SetPivot(ToVector2(*values.pivot));
            rect->SetAnchoredPosition(anchored);
        }
        // Comes after the pivot step, so a position given in the template wins over the one
        // restored there.
        if (values.anchoredPosition) rect->SetAnchoredPosition(ToVector2(*values.anchoredPosition));
    }

    void AddComponent(const TemplateNode& node, const TemplateComponent& component, GameObject& object)
    {
        const ComponentRegistry::Entry* entry = ComponentRegistry::Find(component.type);
        if (entry == nullptr)
        {
            Log::Error(Where(node) + ": unknown component type '" + component.type + "'; skipped");
            return;
        }
        if (!entry->create)
        {
            Log::Error(Where(node) + ": a '" + component.type +
                       "' cannot be added, it comes with the object (use \"ui\" and \"transform\"); skipped");
            return;
        }
        // Declared outside the try so it is still known after a throw: a component whose settings
        // fail halfway stays on the object with what was applied so far, and its enabled flag is
        // still honoured below.
        Component* made = nullptr;
        try
        {
            made = entry->create(object);
            if (made != nullptr && entry->apply)
            {
                // Lives only for this apply call, while the callbacks run later in Resolve. A
                // binding must therefore copy what it needs, as TemplateRefs does with its paths
                // and message texts.
                const TemplateSettings settings(component.settings, m_Asset.Name(), ObjectPath(node),
                                                component.type);
                entry->apply(*made, settings, m_Refs);
            }
        }
        catch (const std::exception& error)
        {
            Log::Error(Where(node) + ": the '" + component.type + "' settings failed: " + error.what());
        }
        if (made != nullptr && !component.enabled) made->SetEnabled(false);
    }

    const TemplateAsset& m_Asset;
    TemplateRefs m_Refs;
};

} // namespace

GameObject* TemplateInstantiator::Instantiate(const TemplateAsset& asset, GameObject* parent)
{
    // Declared first so that it is destroyed last, when the references are resolved and both the
    // builder and the hold are gone.
    BuildScope scope;
    // The tree's settings look up shared assets again and again (every image asks its atlas).
    ContentSystem::Hold hold;
    TreeBuilder builder(asset);
    builder.Refs().SetSource(&asset);
    GameObject* root = builder.Build(asset.Root(), parent);
    // Paths are looked up from the new root, not from parent, so several instances under one
    // parent each bind to their own objects.
    builder.Refs().Resolve(*root);
    return root;
}

} // namespace engine
