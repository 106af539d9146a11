/*
 * Builds a graphic's mesh and turns it into draw items, keeping both until something they depend
 * on changes. StageDrawItems compares a key of the context, version, epoch, colours, material,
 * sprite, texture and object name; on a mismatch it has AppendDrawItems make the items again, then
 * hands the kept ones to the list. AppendDrawItems takes its mesh from MeshFor, which has a dirty
 * flag and rectangle check of its own. SetColor and SetMaterial raise m_DrawVersion, which makes
 * the old key stale. Raycast stands apart from drawing and asks the filters up the parents.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneVersion.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IRaycastFilter.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{

// Part of each graphic's key, so raising it once makes all kept items stale without visiting any
// graphic.
std::uint64_t s_DrawEpoch = 0;

bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b)
{
    return std::equal(&a.m[0][0], &a.m[0][0] + 16, &b.m[0][0]);
}

bool SameContext(const GraphicDrawContext& a, const GraphicDrawContext& b)
{
    // Equal non-zero walk numbers settle it without comparing fields. Zero means unknown, so two
    // zeros must go through the full comparison.
    if (a.walk != 0 && a.walk == b.walk) return true;
    return SameMatrix(a.toScreen, b.toScreen) && a.screenScale == b.screenScale && a.order == b.order &&
           a.sortingLayerID == b.sortingLayerID && a.groupAlpha == b.groupAlpha && a.clipped == b.clipped &&
           a.clipRect == b.clipRect && a.corners == b.corners && a.bounds == b.bounds &&
           a.localRect == b.localRect;
}

// A scratch list the kept items are made in (not re-entered: making items never runs a pass).
DrawList& ScratchList()
{
    static DrawList list;
    return list;
}

} // namespace

void Graphic::InvalidateAllDrawItems()
{
    ++s_DrawEpoch;
    SceneVersion::MarkGlobalChanged();
}

bool Graphic::SameDrawKey(const GraphicDrawContext& context, const engine::Rect& rect,
                          const void* texture) const
{
    // The renderer colour is compared by value because its setters do not raise m_DrawVersion. The
    // texture is compared apart from the sprite, so the same sprite returning another texture
    // still misses.
    const DrawKey& key = m_DrawKey;
    const GameObject* object = GetGameObject();
    return m_DrawValid && key.version == m_DrawVersion && key.epoch == s_DrawEpoch && key.rect == rect &&
           key.color == m_Color && key.rendererColor == m_RendererColor && key.material == m_Material.get() &&
           key.sprite == DrawSprite() && key.texture == texture && SameContext(key.context, context) &&
           (object == nullptr || key.name == object->Name());
}

void Graphic::StageDrawItems(DrawList& list, const GraphicDrawContext& context)
{
    // Uncached graphics write straight into the caller's list on each call and leave the key and
    // kept items alone.
    if (!CachesDrawItems())
    {
        AppendDrawItems(list, context);
        return;
    }
    const engine::Rect& rect = context.localRect;
    const Sprite* sprite = DrawSprite();
    const void* texture = sprite != nullptr ? sprite->Texture().get() : nullptr;
    if (!SameDrawKey(context, rect, texture))
    {
        // Cleared before the rebuild, so if AppendDrawItems throws, the half-made items are not
        // taken for current and the next call builds again.
        m_DrawValid = false;
        // The kept items are written over in place (AddNew), so they keep their buffers.
        DrawList& scratch = ScratchList();
        scratch.SwapItems(m_DrawItems);
        scratch.BeginRewrite();
        try
        {
            AppendDrawItems(scratch, context);
        }
        catch (...)
        {
            scratch.EndRewrite();
            // Items finished before the exception still reach the caller's list. The swap then
            // gives the buffers back to this graphic, leaving the shared scratch list as it was
            // before.
            for (const DrawItem& item : scratch.Items())
                list.Add(item);
            scratch.SwapItems(m_DrawItems);
            throw;
        }
        scratch.EndRewrite();
        scratch.SwapItems(m_DrawItems);
        // Mesh rebuilds inside AppendDrawItems mark nothing dirty, so the version read now holds.
        m_DrawKey.context = context;
        m_DrawKey.rect = rect;
        m_DrawKey.version = m_DrawVersion;
        m_DrawKey.epoch = s_DrawEpoch;
        m_DrawKey.color = m_Color;
        m_DrawKey.rendererColor = m_RendererColor;
        m_DrawKey.material = m_Material.get();
        m_DrawKey.sprite = sprite;
        m_DrawKey.texture = texture;
        if (const GameObject* object = GetGameObject()) m_DrawKey.name = object->Name();
        m_DrawValid = true;
        // Taken only on a rebuild, so passes that reuse the items hand them over under the same
        // stamp.
        m_DrawStamp = DrawList::NewStamp();
        ++m_DrawBuilds;
    }
    for (const DrawItem& item : m_DrawItems)
        list.AddShared(item, m_DrawStamp);
}

void Graphic::SetColor(engine::Color color)
{
    if (m_Color == color) return;
    m_Color = color;
    SetVerticesDirty();
}

void Graphic::SetAlpha(float alpha)
{
    // Goes through the virtual SetColor, so overrides see alpha changes too and an unchanged alpha
    // marks nothing dirty.
    engine::Color color = m_Color;
    color.a = alpha;
    SetColor(color);
}

void Graphic::SetMaterial(std::shared_ptr<Material> material)
{
    if (m_Material == material) return;
    m_Material = std::move(material);
    SetMaterialDirty();
}

void Graphic::SetAllDirty()
{
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

Canvas* Graphic::GetCanvas() const
{
    for (const GameObject* object = GetGameObject(); object != nullptr; object = object->Parent())
        if (UIBehaviour* canvas = FindByRole(*object, RoleCanvas)) return static_cast<Canvas*>(canvas);
    return nullptr;
}

engine::Rect Graphic::GetPixelAdjustedRect() const
{
    const RectTransform* rect = GetRectTransform();
    return rect != nullptr ? rect->Rect() : engine::Rect{};
}

const VertexHelper& Graphic::GetMesh()
{
    return MeshFor(GetPixelAdjustedRect());
}

// The rectangle must be the graphic's current one: it decides whether to rebuild, but
// OnPopulateMesh is not given it and the base reads its own. A change from 100x50 to 120x50
// rebuilds even when nothing was marked dirty.
const VertexHelper& Graphic::MeshFor(const engine::Rect& rect)
{
    if (m_VerticesDirty || !m_HasMesh || !(rect == m_MeshRect))
    {
        m_Mesh.Clear();
        OnPopulateMesh(m_Mesh);
        m_MeshRect = rect;
        m_HasMesh = true;
        m_VerticesDirty = false;
        ++m_MeshBuilds;
    }
    return m_Mesh;
}

void Graphic::OnPopulateMesh(VertexHelper& mesh)
{
    const engine::Rect rect = GetPixelAdjustedRect();
    mesh.AddQuad(rect.Min(), rect.Max(), m_Color, {0.0f, 0.0f}, {1.0f, 1.0f});
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera)
{
    std::vector<Component*> components;
    for (const GameObject* object = GetGameObject(); object != nullptr; object = object->Parent())
    {
        bool stop = false;
        components.clear();
        // The pointers are gathered first, so the loop below does not iterate the object's own
        // container while filters run.
        for (const auto& component : object->Components())
            components.push_back(component.get());
        for (Component* component : components)
        {
            // Only sets a flag: the remaining components on the canvas's object are still asked
            // before the climb ends.
            if (const UIBehaviour* ui = component->AsUIBehaviour();
                ui != nullptr && (ui->Roles() & RoleCanvas) != 0 &&
                static_cast<const Canvas*>(ui)->OverrideSorting())
                stop = true;
            auto* filter = dynamic_cast<IRaycastFilter*>(component);
            // Disabled or dying filters have no say; among the others, a single refusal rejects
            // the point.
            if (filter == nullptr || !component->Enabled() || component->IsDestroying()) continue;
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
        if (stop) break;
    }
    return true;
}

DrawItem Graphic::MakeItem(const GraphicDrawContext& context) const
{
    DrawItem item;
    FillItem(item, context);
    return item;
}

void Graphic::FillItem(DrawItem& item, const GraphicDrawContext& context) const
{
    item.source = this;
    if (const GameObject* object = GetGameObject()) item.objectName = object->Name();
    item.order = context.order;
    item.sortingLayerID = context.sortingLayerID;
    item.corners = context.corners;
    item.bounds = context.bounds;
    item.clipped = context.clipped;
    item.clipRect = context.clipRect;
    item.alpha = context.groupAlpha;
    // The group alpha goes into the colour as well as into item.alpha: own alpha 1, renderer alpha
    // 0.5 and group alpha 0.5 give a colour alpha of 0.25. Code that reads item.color must not
    // multiply item.alpha in again.
    engine::Color color = m_Color * m_RendererColor;
    color.a *= context.groupAlpha;
    item.color = color;
    if (m_Material)
    {
        item.material = m_Material;
        item.materialName = m_Material->Name();
        item.shaderName = m_Material->ShaderName();
    }
    if (const Sprite* sprite = DrawSprite())
    {
        item.spriteName = sprite->Name();
        item.border = sprite->Border();
        item.placeholderColor = sprite->PlaceholderColor();
        if (const auto& texture = sprite->Texture())
        {
            item.textureFile = texture->File();
            item.textureWidth = texture->Width();
            item.textureHeight = texture->Height();
        }
    }
    // Runs last, so an override finds the common fields filled in and can change them.
    DecorateItem(item);
}

void Graphic::AppendDrawItems(DrawList& list, const GraphicDrawContext& context)
{
    // The walk's rectangle is the graphic's own: it spares working out the parents' again.
    const VertexHelper& mesh = MeshFor(context.localRect);
    // Tested before AddNew, so an empty mesh adds no blank item to the list.
    if (mesh.CurrentVertCount() == 0) return;
    DrawItem& item = list.AddNew();
    FillItem(item, context);
    item.kind = DrawItemKind::Mesh;
    item.vertices.reserve(mesh.Vertices().size());
    // Leaves out m_Color, because the base mesh already has it in its vertices. A vertex alpha of
    // 0.8 with renderer alpha 0.5 and group alpha 0.5 ends as 0.2.
    engine::Color multiply = m_RendererColor;
    multiply.a *= context.groupAlpha;
    for (const UIVertex& vertex : mesh.Vertices())
    {
        const Vector3 screen = context.toScreen.MultiplyPoint(vertex.position);
        item.vertices.push_back({screen.XY(), vertex.uv, vertex.color * multiply});
    }
    // The indices can be copied as they are, since the vertices above were added one for one in
    // mesh order.
    item.indices = mesh.Indices();
}

} // namespace engine
