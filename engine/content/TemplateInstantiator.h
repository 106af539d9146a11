#pragma once

namespace engine
{

class GameObject;
class TemplateAsset;

// Makes scene objects from a view template: the whole tree inside one BuildScope, so every
// component has its settings and references before any of them awakes, and all awake before
// any starts. Unknown component types and bad values are logged; the objects are made anyway.
class TemplateInstantiator
{
public:
    // Returns the new root, a child of parent (or a new root object when parent is nullptr).
    static GameObject* Instantiate(const TemplateAsset& asset, GameObject* parent = nullptr);
};

// Shorthand for TemplateInstantiator::Instantiate.
inline GameObject* Instantiate(const TemplateAsset& asset, GameObject* parent = nullptr)
{
    return TemplateInstantiator::Instantiate(asset, parent);
}

} // namespace engine
