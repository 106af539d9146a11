#pragma once

#include "engine/core/Math.h"
#include "engine/graphics/DrawList.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"

#include <array>
#include <memory>

namespace engine
{

class Camera;
class Canvas;
class Material;
class Sprite;

// What the UI pass knows about a graphic when it asks it for its draw items.
struct GraphicDrawContext
{
    Matrix4x4 toScreen;       // the graphic's local space to screen pixels
    float screenScale = 1.0f; // screen pixels per local unit (vertical)
    DrawOrder order;
    int sortingLayerID = 0;
    float groupAlpha = 1.0f; // product of the canvas groups above
    bool clipped = false;
    engine::Rect clipRect;            // screen pixels, when clipped
    std::array<Vector2, 4> corners{}; // the rectangle on screen
    engine::Rect bounds;
    engine::Rect localRect; // the graphic's rectangle in its own space
    // The walk that made it (UIWalker): two contexts of one graphic with one number are the
    // same, as a walk that takes a context over unchanged keeps its number (0: not known).
    std::uint64_t walk = 0;
};

// Something the UI draws in its rectangle: a colour, a material, whether it takes touches, and
// the mesh it builds in local space. The mesh is rebuilt when marked dirty or when the
// rectangle changed, so setting a value to what it already is costs nothing.
class Graphic : public UIBehaviour
{
public:
    std::uint32_t Roles() const override { return RoleGraphic; }

    engine::Color Color() const { return m_Color; }
    virtual void SetColor(engine::Color color);
    // The colour's alpha.
    float Alpha() const { return m_Color.a; }
    void SetAlpha(float alpha);
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool value) { m_RaycastTarget = value; }
    // The material set on the graphic; nullptr draws with the default material.
    const std::shared_ptr<Material>& GetMaterial() const { return m_Material; }
    virtual void SetMaterial(std::shared_ptr<Material> material);
    // A second colour multiplied in when drawing (the tint of selectables, a toggle's checkmark
    // fade); the graphic's own colour is not changed by it.
    engine::Color RendererColor() const { return m_RendererColor; }
    void SetRendererColor(engine::Color color) { m_RendererColor = color; }
    void SetRendererAlpha(float alpha) { m_RendererColor.a = alpha; }
    // Masks clip a maskable graphic; others ignore them.
    virtual bool IsMaskable() const { return false; }

    // The nearest canvas on this object or above it.
    Canvas* GetCanvas() const;
    // Its rectangle in local space (zero on a plain object).
    engine::Rect GetPixelAdjustedRect() const;

    virtual void SetAllDirty();
    // Each also moves the tree's change number (SceneVersion): what a graphic draws can change
    // the layout (a text's or a sprite's size).
    virtual void SetVerticesDirty()
    {
        m_VerticesDirty = true;
        ++m_DrawVersion;
        MarkChanged();
    }
    virtual void SetMaterialDirty()
    {
        m_MaterialDirty = true;
        ++m_DrawVersion;
        MarkChanged();
    }
    // The layout runs when a tree changed; this only moves the tree's change number.
    virtual void SetLayoutDirty() { MarkChanged(); }
    bool IsVerticesDirty() const { return m_VerticesDirty; }

    // The mesh in local space, rebuilt first when needed.
    const VertexHelper& GetMesh();
    // How many times the mesh was built (for tests of dirty tracking).
    int MeshBuildCount() const { return m_MeshBuilds; }

    // Asks the raycast filters on this object and its parents (up to the first canvas that
    // overrides sorting) whether the graphic takes a touch at the point. The rectangle test
    // is the raycaster's.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera);

    // Order of the graphic in the last UI pass (-1 when it was not drawn).
    int Depth() const { return m_Depth; }
    void SetDepth(int depth) { m_Depth = depth; }

    // Called by the UI pass: adds what the graphic draws. The base adds its mesh.
    virtual void AppendDrawItems(DrawList& list, const GraphicDrawContext& context);
    // True when what AppendDrawItems adds follows only from the context and from state whose
    // setters mark the graphic dirty (colour, material, sprite, mesh, text...): the UI pass then
    // keeps the items and asks again only when one of those changed. A graphic that draws
    // something that moves by itself (an animation) says false and is asked every pass.
    virtual bool CachesDrawItems() const { return true; }
    // The UI pass's entry: stages the graphic's items into a list being built, from the kept
    // items when nothing they depend on changed.
    void StageDrawItems(DrawList& list, const GraphicDrawContext& context);
    // How many times the kept items were made anew (for tests of the cache).
    int DrawItemBuildCount() const { return m_DrawBuilds; }
    // Makes every graphic make its items anew at the next pass (a shared default changed).
    static void InvalidateAllDrawItems();

    void OnEnable() override { SetAllDirty(); }
    void OnDisable() override { SetAllDirty(); }

protected:
    // Fills the mesh in local space. The base: the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& mesh);
    // The sprite the mesh samples (nullptr: flat colour).
    virtual const Sprite* DrawSprite() const { return nullptr; }
    // An item with what every graphic item has: order, place, colour, material, sprite.
    DrawItem MakeItem(const GraphicDrawContext& context) const;
    // The same written into a default item in place (DrawList::AddNew), sparing the copies.
    void FillItem(DrawItem& item, const GraphicDrawContext& context) const;
    // GetMesh for the graphic's rectangle when the caller has it already (the draw context's).
    const VertexHelper& MeshFor(const engine::Rect& rect);
    // Adds what a kind of graphic tells the backend beyond the common fields (image fills...).
    virtual void DecorateItem(DrawItem& item) const { (void)item; }

private:
    engine::Color m_Color = engine::Color::White();
    engine::Color m_RendererColor = engine::Color::White();
    bool m_RaycastTarget = true;
    std::shared_ptr<Material> m_Material;
    bool m_VerticesDirty = true;
    bool m_MaterialDirty = true;
    bool m_HasMesh = false;
    engine::Rect m_MeshRect;
    VertexHelper m_Mesh;
    int m_MeshBuilds = 0;
    int m_Depth = -1;

    // What the kept draw items were made from.
    struct DrawKey
    {
        GraphicDrawContext context;
        engine::Rect rect;
        std::uint64_t version = 0;
        std::uint64_t epoch = 0;
        engine::Color color;
        engine::Color rendererColor;
        const Material* material = nullptr;
        const Sprite* sprite = nullptr;
        const void* texture = nullptr;
        std::string name;
    };
    bool SameDrawKey(const GraphicDrawContext& context, const engine::Rect& rect, const void* texture) const;
    std::uint64_t m_DrawVersion = 0;
    bool m_DrawValid = false;
    DrawKey m_DrawKey;
    std::vector<DrawItem> m_DrawItems;
    int m_DrawBuilds = 0;
    std::uint64_t m_DrawStamp = 0;
};

// A graphic that masks (RectMask2D, Mask) clip.
class MaskableGraphic : public Graphic
{
public:
    bool IsMaskable() const override { return m_Maskable; }
    bool Maskable() const { return m_Maskable; }
    void SetMaskable(bool value) { SetAndMark(m_Maskable, value); }

private:
    bool m_Maskable = true;
};

} // namespace engine
