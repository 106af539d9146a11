#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Camera;
class DrawList;
class Material;
struct DrawItem;
struct DrawOrder;

// Something drawn in the world (sprites, skeletons) through the cameras, sorted with the UI by
// sorting layer and order. Positions are world units; the orthographic world camera shows 100
// pixels per unit at the 1080 x 1920 reference screen. A disabled renderer, or one on an
// inactive object, draws nothing.
class Renderer : public Component
{
public:
    Renderer();
    ~Renderer() override;

    int SortingLayerID() const { return m_SortingLayer; }
    // An id that is not a sorting layer is refused (logged).
    void SetSortingLayerID(int id);
    std::string SortingLayerName() const;
    // A name that is not a sorting layer is refused (logged, false).
    bool SetSortingLayerName(std::string_view name);
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    // The material it draws with; nullptr draws with the default one.
    const std::shared_ptr<Material>& GetMaterial() const { return m_Material; }
    void SetMaterial(std::shared_ptr<Material> material);
    // The material's name ("" for the default material).
    std::string MaterialName() const;

    // Copies the renderer's shader values into `block` (emptied first).
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = m_Block; }
    // Copies `block` in; drawing uses it from now on.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    bool HasPropertyBlock() const { return !m_Block.IsEmpty(); }

    // Every renderer that exists, in creation order.
    static const std::vector<Renderer*>& AllRenderers();

    // Called by the world pass for each camera that shows the renderer: adds what it draws.
    // `toScreen` maps world space to screen pixels.
    virtual void AppendDrawItems(DrawList& list, const Matrix4x4& toScreen, const DrawOrder& order) = 0;

protected:
    // An item with what every renderer item has: source, name, order, sorting layer and the
    // material with the property block applied.
    DrawItem MakeItem(const DrawOrder& order) const;

private:
    int m_SortingLayer = 0;
    int m_SortingOrder = 0;
    std::shared_ptr<Material> m_Material;
    MaterialPropertyBlock m_Block;
};

} // namespace engine
