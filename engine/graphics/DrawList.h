#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Math.h"
#include "engine/core/Vector4.h"
#include "engine/graphics/ImageTypes.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Component;
class Material;
class UISystem;

// Where a drawn thing stands in the frame's order: overlay canvases after everything drawn by
// cameras; then camera depth, sorting layer, sorting order and finally hierarchy order.
struct DrawOrder
{
    bool overlay = false;
    float cameraDepth = 0.0f;
    int sortingLayerValue = 0;
    int sortingOrder = 0;
    std::uint32_t sequence = 0;

    friend bool operator==(const DrawOrder&, const DrawOrder&) = default;
    friend bool operator<(const DrawOrder& a, const DrawOrder& b)
    {
        if (a.overlay != b.overlay) return !a.overlay;
        if (a.cameraDepth != b.cameraDepth) return a.cameraDepth < b.cameraDepth;
        if (a.sortingLayerValue != b.sortingLayerValue) return a.sortingLayerValue < b.sortingLayerValue;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.sequence < b.sequence;
    }
};

enum class DrawItemKind
{
    Mesh, // triangles over a sprite's texture, or a flat colour without one
    Text  // text runs laid out in screen space
};

// Screen pixels from the bottom-left corner, y up; texture coordinates in [0, 1] with v up.
struct DrawVertex
{
    Vector2 position;
    Vector2 uv;
    engine::Color color;

    friend bool operator==(const DrawVertex&, const DrawVertex&) = default;
};

// One piece of a laid-out text: characters of one style on one line, or one inline sprite.
struct DrawTextRun
{
    std::string text;      // UTF-8; empty for an inline sprite
    engine::Color color;   // resolved: rich-text colour, graphic colour, group alpha
    float fontSize = 0.0f; // screen pixels
    Vector2 origin;        // left end of the baseline, screen pixels
    float width = 0.0f;    // measured advance, screen pixels
    bool bold = false;
    bool italic = false;
    // An inline sprite of the text's sprite sheet.
    bool isSprite = false;
    int spriteIndex = -1;
    std::string spriteName;
    std::string spriteTexture;       // content-relative image file; empty for a placeholder
    Vector4 spriteUV;                // left, bottom, right, top
    engine::Color spritePlaceholder; // flat colour when there is no image file
    engine::Rect spriteRect;         // screen pixels

    friend bool operator==(const DrawTextRun&, const DrawTextRun&) = default;
};

// One thing to draw. Positions are final screen pixels; the backend needs no scene knowledge.
struct DrawItem
{
    DrawItemKind kind = DrawItemKind::Mesh;
    const Component* source = nullptr; // what made it (for identity only; valid until the next frame)
    std::string objectName;            // its object's name (the placeholder label)
    DrawOrder order;
    int sortingLayerID = 0;

    // Picture.
    std::string spriteName;
    std::string textureFile; // content-relative image file; empty: draw flat colour
    int textureWidth = 0;
    int textureHeight = 0;
    engine::Color placeholderColor = engine::Color::White();
    std::string materialName; // empty: the default material
    std::string shaderName;
    std::shared_ptr<const Material> material;
    engine::Color color = engine::Color::White(); // the graphic's colour (tint and group alpha applied)
    float alpha = 1.0f;                           // canvas-group alpha alone
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;
    Vector4 border; // sprite border, pixels

    // Where: the element's rectangle on screen (corners bottom-left, top-left, top-right,
    // bottom-right) and its bounding box; the clip rectangle of the masks above it.
    std::array<Vector2, 4> corners{};
    engine::Rect bounds;
    bool clipped = false;
    engine::Rect clipRect;

    // Mesh items.
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices;

    // Text items.
    std::string text; // the source text, tags included
    std::string fontAddress;
    std::string fontFile;
    float fontSize = 0.0f; // screen pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::vector<DrawTextRun> runs;

    // Field by field; materials compare by identity.
    friend bool operator==(const DrawItem&, const DrawItem&) = default;

    // Back to a default item, its strings and lists emptied in place so they keep their
    // capacity (an item filled again this way allocates only when it grows). A field added
    // above is reset there too.
    void Clear();
};

// The frame's ordered list of things to draw. The UI pass rebuilds it at the end of every
// frame; headless it is only kept (tests read it), the window backend draws it in order.
//
// Version(): a number that moves only when the list's content differs from what it was (an
// item added, removed, reordered or with any field changed). A frame whose pass produced the
// same list leaves it as it was, so a backend can skip presenting while Version() stays put.
// A pass builds between BeginBuild and EndBuild: items are staged (copied in with Add, or
// referenced with AddShared when their owner keeps them until EndBuild), sorted, and written
// over the kept list only where they differ, so the items and their buffers keep their
// capacity from frame to frame. Outside a build, Add, Clear and Sort change the list at once
// (and move the version when they change it).
//
// A list an owner keeps its own items in (a graphic's) is filled again in place between
// BeginRewrite and EndRewrite: the n-th item added is written over the n-th kept one.
class DrawList
{
public:
    // Readers of the frame's list get it built first when its pass deferred the build.
    const std::vector<DrawItem>& Items() const
    {
        Settle();
        return m_Items;
    }
    std::size_t Size() const
    {
        Settle();
        return m_Items.size();
    }
    void Clear();
    DrawItem& Add(DrawItem item);
    // A default item to fill in place, added as Add would: during a build or a rewrite a kept
    // slot (Clear()ed, buffers kept), otherwise a new item at the end.
    DrawItem& AddNew();
    // Takes back the item AddNew (or Add) gave last, when it turned out to draw nothing.
    void DropLast();
    // Stable sort by DrawOrder.
    void Sort();

    void BeginBuild();
    bool Building() const { return m_Building; }
    // Stages an item its owner keeps unchanged until EndBuild (during a build only). A non-zero
    // stamp promises the item is the same as when it was last staged at this place with that
    // stamp, so the build need not compare it field by field (take stamps from NewStamp()).
    void AddShared(const DrawItem& item, std::uint64_t stamp = 0);
    static std::uint64_t NewStamp();
    // Orders the staged items (stable, by DrawOrder) and makes them the list.
    void EndBuild();
    std::uint64_t Version() const
    {
        Settle();
        return m_Version;
    }
    // Exchanges the items with `items` (outside a build; for lists that keep items elsewhere).
    void SwapItems(std::vector<DrawItem>& items);

    void BeginRewrite();
    bool Rewriting() const { return m_Rewriting; }
    // Drops the kept items nothing was written over; the version moves.
    void EndRewrite();

    // The first item made by an object of that name (nullptr when none), for tests and tools.
    const DrawItem* FindByObjectName(std::string_view name) const;
    std::vector<const DrawItem*> FindAllByObjectName(std::string_view name) const;

    // The list of the last UI pass. A pass that deferred its build (no presenter) builds it
    // now, so a reader always gets what the frame shows.
    static const DrawList& Current();
    // The list as it stands, for its builder and for code that fills it by hand (a deferred
    // build is dropped: what is written here is the list).
    static DrawList& Mutable();
    // The UI pass with nobody presenting leaves the build to the first reader of Current():
    // headless frames then build no list nothing reads.
    using Builder = void (*)(DrawList&);
    static void DeferBuild(Builder build);
    static bool BuildDeferred();
    // Something draws the list every frame (a window); while one is there passes build at
    // once. Counted, so presenters may overlap.
    static void AddPresenter();
    static void RemovePresenter();
    static bool HasPresenter();
    // Called during each pass to add items of other systems (skeleton placeholders...).
    static Signal<UISystem, DrawList&>& Contributors();

private:
    void Settle() const
    {
        if (m_Deferred != nullptr) RunDeferred();
    }
    void RunDeferred() const;

    std::vector<DrawItem> m_Items;
    // The build a UI pass left for the first reader (the frame's list only).
    mutable Builder m_Deferred = nullptr;
    std::uint64_t m_Version = 0;
    bool m_Building = false;
    bool m_Rewriting = false;
    std::size_t m_Written = 0; // items written in this rewrite
    // The build's items: those added by value live in m_Owned (slots reused between builds;
    // a deque keeps staged references valid as it grows).
    struct Staged
    {
        const DrawItem* item;
        std::uint64_t stamp;
        friend bool operator==(const Staged&, const Staged&) = default;
    };
    std::vector<Staged> m_Staged;
    std::vector<Staged> m_Published; // what each item of m_Items was staged from
    std::deque<DrawItem> m_Owned;
    std::size_t m_OwnedCount = 0;
    std::vector<std::uint32_t> m_Order;
};

} // namespace engine
