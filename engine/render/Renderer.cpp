/*
 * Holds the state common to world renderers and a process-wide list of those that exist. The
 * constructor adds a renderer to the list and the destructor takes it out, so the pointers in it
 * stay valid. A derived renderer calls MakeItem from its AppendDrawItems to get an item with
 * sorting, naming and material filled in, then adds its own geometry.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/SortingLayer.h"
#include "engine/render/WorldRenderPass.h"

#include <algorithm>

namespace engine
{
namespace
{

std::vector<Renderer*>& Registry()
{
    // Built on first use, so a renderer constructed during static initialisation still finds a
    // ready list.
    static std::vector<Renderer*> renderers;
    return renderers;
}

} // namespace

Renderer::Renderer()
{
    Registry().push_back(this);
}

Renderer::~Renderer()
{
    // Keeps the others in creation order; the cost grows with the number of renderers.
    std::erase(Registry(), this);
}

const std::vector<Renderer*>& Renderer::AllRenderers()
{
    // This is the live list, not a copy: creating or destroying a renderer while looping over it
    // invalidates the loop's iterators.
    return Registry();
}

void Renderer::SetSortingLayerID(int id)
{
    if (!SortingLayer::IsValid(id))
    {
        Log::Error("Renderer::SetSortingLayerID: " + std::to_string(id) + " is not a sorting layer ('" +
                   DebugName() + "')");
        return;
    }
    m_SortingLayer = id;
}

std::string Renderer::SortingLayerName() const
{
    return SortingLayer::IDToName(m_SortingLayer);
}

bool Renderer::SetSortingLayerName(std::string_view name)
{
    const int id = SortingLayer::NameToID(name);
    // NameToID answers an unknown name with a negative id; the current layer then stays.
    if (id < 0)
    {
        Log::Error("Renderer::SetSortingLayerName: '" + std::string(name) + "' is not a sorting layer ('" +
                   DebugName() + "')");
        return false;
    }
    m_SortingLayer = id;
    return true;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material)
{
    m_Material = std::move(material);
}

std::string Renderer::MaterialName() const
{
    return m_Material ? m_Material->Name() : std::string();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block)
{
    m_Block = block;
}

DrawItem Renderer::MakeItem(const DrawOrder& order) const
{
    DrawItem item;
    item.kind = DrawItemKind::Mesh;
    item.source = this;
    item.objectName = GetGameObject() != nullptr ? GetGameObject()->Name() : std::string();
    item.order = order;
    item.sortingLayerID = m_SortingLayer;
    // Without shader values the item shares the renderer's material; with them it gets a private
    // copy, so the overrides never reach other users of that material.
    if (m_Block.IsEmpty())
    {
        item.material = m_Material;
    }
    else
    {
        // Made anew each time: the shared material may have changed since the last frame.
        auto merged = m_Material ? std::make_shared<Material>(*m_Material) : std::make_shared<Material>();
        // Written after the copy, so the block's value replaces the material's value of the same
        // name.
        for (const auto& [name, value] : m_Block.Values())
            merged->SetVector(name, value);
        item.material = std::move(merged);
    }
    if (item.material)
    {
        item.materialName = item.material->Name();
        item.shaderName = item.material->ShaderName();
    }
    return item;
}

} // namespace engine
