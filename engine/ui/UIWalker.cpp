/*
 * Flattens the object trees under the root canvases into one ordered list of graphics, each with
 * its screen matrix, clip, fade and order number. State passes down the recursion by value, and
 * each object adds its transform, canvas, group and mask to what its children get. A walk also
 * records what every visited object received and produced, so the next walk can copy subtrees
 * whose change number and incoming state are the same. One static cache holds the last two walks,
 * the sorted root canvases and the stamps they were made from. Current compares those stamps and
 * calls Walk only when something differs.
 */
#include "engine/ui/UIWalker.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneVersion.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SortingLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{

// What an object inherits from above. It is passed by value, so one child's changes never reach
// its siblings. A field added here must be added to SameState too, or subtrees would be taken over
// although that field changed.
struct WalkState
{
    Matrix4x4 world;
    Matrix4x4 toScreenOfWorld; // world to screen pixels
    float alpha = 1.0f;
    bool blocks = true;
    bool interactable = true;
    bool clipped = false;
    engine::Rect clip;
    DrawOrder order;
    int layerID = 0;
    Canvas* canvas = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    Camera* camera = nullptr;
    engine::Rect parentRect; // the parent's rectangle (zero-sized under a plain transform)
};

// Reads the matrix as sixteen floats in a row and compares them exactly. A matrix holding NaN
// never equals itself, so its subtree is walked anew each time.
bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b)
{
    return std::equal(&a.m[0][0], &a.m[0][0] + 16, &b.m[0][0]);
}

// A needless mismatch costs only a fresh visit, while a missed difference would keep outdated
// elements. The sequence inside `order` stays at its default in a state, since numbers are given
// to elements only; a subtree that merely moves in the order can therefore still match.
bool SameState(const WalkState& a, const WalkState& b)
{
    return SameMatrix(a.world, b.world) && SameMatrix(a.toScreenOfWorld, b.toScreenOfWorld) &&
           a.alpha == b.alpha && a.blocks == b.blocks && a.interactable == b.interactable &&
           a.clipped == b.clipped && a.clip == b.clip && a.order == b.order && a.layerID == b.layerID &&
           a.canvas == b.canvas && a.raycaster == b.raycaster && a.camera == b.camera &&
           a.parentRect == b.parentRect;
}

// What a walk made of one object and its subtree. Records lie in hierarchy order, a subtree's
// right after its object's, so the next walk can take a subtree over whole when neither the
// subtree (its change number) nor what came down to it (the state) changed since.
struct NodeRecord
{
    const GameObject* object = nullptr; // compared, never followed: it may be gone
    std::uint64_t version = 0;
    // The state as it came from the parent, before the object's own transform, canvas, group or
    // mask changed it.
    WalkState input;
    bool isRoot = false;
    // Half-open range in the element list of the same walk; first equals end when the subtree
    // listed nothing.
    std::uint32_t firstElement = 0;
    std::uint32_t endElement = 0;
    std::uint32_t endNode = 0; // the record after its subtree's
    // The order numbers it used (a graphic clipped away uses one too).
    std::uint32_t firstSequence = 0;
    std::uint32_t endSequence = 0;
};

constexpr std::size_t NoRecord = static_cast<std::size_t>(-1);

// The walk before, to take unchanged subtrees from, and where this walk records its own.
struct Reuse
{
    // Left null by Collect, which passes NoRecord for every root, so no index into the lists
    // before is ever followed.
    const std::vector<NodeRecord>* before = nullptr;
    const std::vector<UIElement>* beforeElements = nullptr;
    std::vector<NodeRecord>* records = nullptr;
};

// Screen-space bounding box of a local rectangle.
engine::Rect ScreenBounds(const Matrix4x4& toScreen, const engine::Rect& local,
                          std::array<Vector2, 4>* corners)
{
    // The corners go round the rectangle, and `corners` receives them in this same order.
    const Vector3 points[4] = {{local.XMin(), local.YMin(), 0.0f},
                               {local.XMin(), local.YMax(), 0.0f},
                               {local.XMax(), local.YMax(), 0.0f},
                               {local.XMax(), local.YMin(), 0.0f}};
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
    for (int i = 0; i < 4; ++i)
    {
        const Vector2 p = toScreen.MultiplyPoint(points[i]).XY();
        if (corners != nullptr) (*corners)[static_cast<std::size_t>(i)] = p;
        // The first point starts the box. Starting from the zeros above would pull the origin in:
        // x from 100 to 200 would become 0 to 200.
        if (i == 0)
        {
            minX = maxX = p.x;
            minY = maxY = p.y;
            continue;
        }
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return engine::Rect::MinMax(minX, minY, maxX, maxY);
}

// Rectangles that do not meet give a zero-sized result, never a negative one. For x ranges 0 to 10
// and 20 to 30, minX is 20 and maxX is max(20, 10) = 20.
engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b)
{
    const float minX = std::max(a.XMin(), b.XMin());
    const float minY = std::max(a.YMin(), b.YMin());
    const float maxX = std::max(minX, std::min(a.XMax(), b.XMax()));
    const float maxY = std::max(minY, std::min(a.YMax(), b.YMax()));
    return engine::Rect::MinMax(minX, minY, maxX, maxY);
}

// Touching edges count as overlap, so 0 to 10 meets 10 to 20, and a zero-sized rectangle inside
// another one is kept.
bool Overlaps(const engine::Rect& a, const engine::Rect& b)
{
    return a.XMin() <= b.XMax() && b.XMin() <= a.XMax() && a.YMin() <= b.YMax() && b.YMin() <= a.YMax();
}

// One depth-first walk: an object comes before its children and siblings go in order, which is the
// order the sequence numbers follow. Use one Walker for one walk, with an emptied output list and
// the roots visited in drawing order, because the numbering runs on from root to root.
class Walker
{
public:
    // `graphics` is scratch space the walk keeps its graphics stack in (emptied first).
    Walker(std::vector<UIElement>& out, std::vector<Graphic*>& graphics, std::uint64_t walk, Reuse reuse = {})
        : m_Out(out), m_Walk(walk), m_Graphics(graphics), m_Reuse(reuse)
    {
        m_Graphics.clear();
        if (m_Reuse.records != nullptr) m_Reuse.records->clear();
    }

    // `before`: the object's record in the walk before (NoRecord: none).
    void Visit(GameObject& object, WalkState state, bool isRoot, std::size_t before)
    {
        // An object skipped here leaves no record, so it is walked anew once it is active again.
        if (!object.ActiveSelf() || object.IsDestroying()) return;
        const NodeRecord* old = before != NoRecord ? &(*m_Reuse.before)[before] : nullptr;
        // isRoot has to match as well, because EnterCanvas treats the sorting and raycaster of a
        // root canvas differently from those of a nested one.
        if (old != nullptr && old->version == object.SubtreeVersion() && old->isRoot == isRoot &&
            SameState(old->input, state))
        {
            TakeOver(before);
            return;
        }
        ++m_Visits;
        // Written when the subtree is done (records may move as the list grows).
        std::size_t self = NoRecord;
        if (m_Reuse.records != nullptr)
        {
            self = m_Reuse.records->size();
            NodeRecord& record = m_Reuse.records->emplace_back();
            record.object = &object;
            record.version = object.SubtreeVersion();
            record.input = state;
            record.isRoot = isRoot;
            record.firstElement = static_cast<std::uint32_t>(m_Out.size());
            record.firstSequence = m_Sequence;
        }
        // The old record is handed on even though this object did not match, so its unchanged
        // children can still be found and taken over.
        VisitAnew(object, state, isRoot, old != nullptr ? before : NoRecord);
        if (self != NoRecord)
        {
            NodeRecord& record = (*m_Reuse.records)[self];
            record.endElement = static_cast<std::uint32_t>(m_Out.size());
            record.endNode = static_cast<std::uint32_t>(m_Reuse.records->size());
            record.endSequence = m_Sequence;
        }
    }

    void VisitRoot(Canvas& canvas, std::size_t before)
    {
        GameObject* object = canvas.GetGameObject();
        WalkState state;
        // A root canvas may sit below ordinary objects, so the walk starts from the parent's
        // placement, not from the world origin.
        if (const Transform* parent = object->GetTransform()->Parent())
        {
            state.world = parent->LocalToWorldMatrix();
            if (const RectTransform* parentRect = parent->AsRectTransform())
                state.parentRect = parentRect->Rect();
        }
        state.camera = canvas.EventCamera();
        if (state.camera != nullptr) state.toScreenOfWorld = state.camera->WorldToScreenMatrix();
        // No event camera means an overlay canvas: toScreenOfWorld keeps its default and the
        // camera depth counts as 0.
        state.order.overlay = state.camera == nullptr;
        state.order.cameraDepth = state.camera != nullptr ? state.camera->Depth() : 0.0f;
        // An ID that is not a valid sorting layer falls back to layer 0. The value on the next
        // line is looked up from the corrected ID, so the two stay in step.
        state.layerID = SortingLayer::IsValid(canvas.SortingLayerID()) ? canvas.SortingLayerID() : 0;
        state.order.sortingLayerValue = SortingLayer::GetLayerValueFromID(state.layerID);
        state.order.sortingOrder = canvas.SortingOrder();
        Visit(*object, state, true, before);
    }

    // Objects walked anew and objects taken over from the walk before.
    std::size_t Visits() const { return m_Visits; }
    std::size_t TakenOver() const { return m_TakenOver; }

private:
    void VisitAnew(GameObject& object, WalkState state, bool isRoot, std::size_t before)
    {
        Transform* transform = object.GetTransform();
        const RectTransform* rect = transform->AsRectTransform();
        // Rectangles come down the walk, so no object works out its parents' again.
        engine::Rect local;
        if (rect != nullptr)
        {
            local = rect->RectIn(state.parentRect);
            state.world = state.world * Matrix4x4::TRS(rect->LocalPositionIn(state.parentRect),
                                                       rect->LocalRotation(), rect->LocalScale());
        }
        else
            state.world = state.world * transform->LocalMatrix();
        // Replaced only after the placement above has read the parent's rectangle; from here on it
        // is what the children see.
        state.parentRect = local;

        // The graphics of this object sit at the end of a stack shared by the whole walk.
        const std::size_t firstGraphic = m_Graphics.size();
        const UIParts parts = FindParts(object);
        // When the canvas is off, the walk stops here but Visit still completes the record with an
        // empty element range, so the next walk can take over the whole hidden subtree without
        // descending.
        if (parts.canvas != nullptr && !EnterCanvas(*parts.canvas, parts.raycaster, isRoot, state))
        {
            m_Graphics.resize(firstGraphic);
            return;
        }
        // The group comes before the graphics are listed, so its alpha fades this object's own
        // graphics as well as its children's.
        if (parts.group != nullptr) ApplyGroup(*parts.group, state);

        const Matrix4x4 toScreen = state.toScreenOfWorld * state.world;
        // Read before the stack is cut back below; it counts graphics that are disabled too.
        const bool hasGraphic = m_Graphics.size() > firstGraphic;
        if (rect != nullptr && hasGraphic) ListGraphics(firstGraphic, local, parts.mask, toScreen, state);
        // Popped before the children are visited, so the graphics of the object being visited are
        // always the tail of the stack.
        m_Graphics.resize(firstGraphic);
        // Applied after this object's graphics are listed, so a mask clips its children and not
        // its own graphic.
        if (rect != nullptr) ApplyClip(local, parts, hasGraphic, toScreen, state);

        // The children's records of the walk before, mostly in the same order as the children.
        std::size_t cursor = before != NoRecord ? before + 1 : NoRecord;
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            if (GameObject* child = object.GetChild(i))
                Visit(*child, state, false,
                      before != NoRecord ? FindChild(*child, before, cursor) : NoRecord);
    }

    // The record of `child` among the children's records of `parent` in the walk before.
    std::size_t FindChild(const GameObject& child, std::size_t parent, std::size_t& cursor) const
    {
        // The cursor expects children in last walk's order, so an unchanged list costs one
        // comparison per child. Say the children's records start at 5, 8 and 9, the last ending at
        // 12. If the second child is gone, the third misses at cursor 8; the scan then steps 5, 8,
        // 9 by endNode, finds it, and leaves the cursor at 12.
        const std::vector<NodeRecord>& records = *m_Reuse.before;
        const std::size_t end = records[parent].endNode;
        if (cursor < end && records[cursor].object == &child)
        {
            const std::size_t found = cursor;
            cursor = records[found].endNode;
            return found;
        }
        for (std::size_t i = parent + 1; i < end; i = records[i].endNode)
            if (records[i].object == &child)
            {
                cursor = records[i].endNode;
                return i;
            }
        // A child without a record leaves the cursor where it was, so the siblings after it still
        // match at the first try.
        return NoRecord;
    }

    // Copies the subtree's records and elements from the walk before; the elements take their
    // place in this walk's order.
    void TakeOver(std::size_t before)
    {
        // The lists before and the lists being written are separate vectors, so appending below
        // cannot move `top` or the entries being copied.
        const std::vector<NodeRecord>& records = *m_Reuse.before;
        const NodeRecord& top = records[before];
        const auto elementBase = static_cast<std::uint32_t>(m_Out.size());
        const std::uint32_t sequenceBase = m_Sequence;
        if (m_Reuse.records != nullptr)
        {
            const auto nodeBase = static_cast<std::uint32_t>(m_Reuse.records->size());
            for (std::size_t i = before; i < top.endNode; ++i)
            {
                NodeRecord& record = m_Reuse.records->emplace_back(records[i]);
                // Each index is made relative to the old subtree and then moved to its new start.
                // If the subtree's elements began at 10 and now begin at 14, an index of 12
                // becomes 12 - 10 + 14 = 16. Subtracting first keeps the unsigned values from
                // wrapping, as nothing in a subtree starts before its top.
                record.firstElement = record.firstElement - top.firstElement + elementBase;
                record.endElement = record.endElement - top.firstElement + elementBase;
                record.endNode = record.endNode - static_cast<std::uint32_t>(before) + nodeBase;
                record.firstSequence = record.firstSequence - top.firstSequence + sequenceBase;
                record.endSequence = record.endSequence - top.firstSequence + sequenceBase;
            }
        }
        const std::vector<UIElement>& elements = *m_Reuse.beforeElements;
        for (std::size_t i = top.firstElement; i < top.endElement; ++i)
        {
            UIElement& element = m_Out.emplace_back(elements[i]);
            // A context that moved in the order is one of this walk's; one that did not keeps
            // its walk's number, so its graphic knows it unchanged at once.
            const std::uint32_t sequence = element.draw.order.sequence - top.firstSequence + sequenceBase;
            if (element.draw.order.sequence != sequence)
            {
                element.draw.order.sequence = sequence;
                element.draw.walk = m_Walk;
            }
        }
        // Moves on by the numbers the subtree used, not by its element count. A range of 5 to 9
        // advances by 4 even if one graphic was clipped away and only three elements were copied.
        m_Sequence = sequenceBase + (top.endSequence - top.firstSequence);
        m_TakenOver += top.endNode - before;
    }

    // The UI components of one object that change the walk (the first of each kind).
    struct UIParts
    {
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        GraphicRaycaster* raycaster = nullptr;
        RectMask2D* rectMask = nullptr;
        Mask* mask = nullptr;
    };

    // Finds the object's parts and pushes its graphics onto the shared stack.
    UIParts FindParts(const GameObject& object)
    {
        UIParts parts;
        for (const auto& component : object.Components())
        {
            UIBehaviour* ui = component->AsUIBehaviour();
            if (ui == nullptr) continue;
            // The role bits stand in for a dynamic cast, so a class must set a bit only if it
            // really is that type; otherwise the casts below are undefined.
            const std::uint32_t roles = ui->Roles();
            // A component counts under the first role that matches, with graphics tested first.
            // Every graphic is kept, but only the first component of each other kind.
            if (roles & UIBehaviour::RoleGraphic)
                m_Graphics.push_back(static_cast<Graphic*>(ui));
            else if ((roles & UIBehaviour::RoleCanvas) && parts.canvas == nullptr)
                parts.canvas = static_cast<Canvas*>(ui);
            else if ((roles & UIBehaviour::RoleCanvasGroup) && parts.group == nullptr)
                parts.group = static_cast<CanvasGroup*>(ui);
            else if ((roles & UIBehaviour::RoleRaycaster) && parts.raycaster == nullptr)
                parts.raycaster = static_cast<GraphicRaycaster*>(ui);
            else if ((roles & UIBehaviour::RoleRectMask) && parts.rectMask == nullptr)
                parts.rectMask = static_cast<RectMask2D*>(ui);
            else if ((roles & UIBehaviour::RoleMask) && parts.mask == nullptr)
                parts.mask = static_cast<Mask*>(ui);
        }
        return parts;
    }

    // A canvas on the object: false when it is off (nothing below it shows), else its sorting and
    // raycaster apply below it.
    static bool EnterCanvas(Canvas& canvas, GraphicRaycaster* raycaster, bool isRoot, WalkState& state)
    {
        if (!canvas.Enabled() || canvas.IsDestroying()) return false;
        state.canvas = &canvas;
        // VisitRoot has already set the sorting of a root canvas. A nested canvas without
        // OverrideSorting keeps the sorting it inherited.
        if (!isRoot && canvas.OverrideSorting())
        {
            state.layerID = SortingLayer::IsValid(canvas.SortingLayerID()) ? canvas.SortingLayerID() : 0;
            state.order.sortingLayerValue = SortingLayer::GetLayerValueFromID(state.layerID);
            state.order.sortingOrder = canvas.SortingOrder();
        }
        // A nested canvas without a raycaster keeps the one from above, while a root without one
        // clears it.
        if (raycaster != nullptr || isRoot) state.raycaster = raycaster;
        return true;
    }

    // Fades multiply down the tree: a group of 0.5 inside a group of 0.5 gives 0.25, or 0.5 again
    // if the inner one ignores its parents. Raycast blocking and interaction hold only while every
    // counted group allows them.
    static void ApplyGroup(const CanvasGroup& group, WalkState& state)
    {
        if (!group.Enabled() || group.IsDestroying()) return;
        if (group.IgnoreParentGroups())
        {
            state.alpha = group.Alpha();
            state.blocks = group.BlocksRaycasts();
            state.interactable = group.Interactable();
        }
        else
        {
            state.alpha *= group.Alpha();
            state.blocks = state.blocks && group.BlocksRaycasts();
            state.interactable = state.interactable && group.Interactable();
        }
    }

    // The object's enabled graphics from the stack, as elements, unless wholly clipped away.
    void ListGraphics(std::size_t firstGraphic, const engine::Rect& local, const Mask* mask,
                      const Matrix4x4& toScreen, const WalkState& state)
    {
        // Such graphics are still listed and numbered, but with `drawn` false, so
        // UISystem::BuildDrawList passes over them.
        const bool maskHidesOwnGraphic = mask != nullptr && mask->Enabled() && !mask->ShowMaskGraphic();
        for (std::size_t g = firstGraphic; g < m_Graphics.size(); ++g)
        {
            Graphic* graphic = m_Graphics[g];
            if (!graphic->Enabled() || graphic->IsDestroying()) continue;
            UIElement& element = m_Out.emplace_back();
            element.graphic = graphic;
            element.canvas = state.canvas;
            element.raycaster = state.raycaster;
            element.camera = state.camera;
            element.localToWorld = state.world;
            GraphicDrawContext& draw = element.draw;
            draw.toScreen = toScreen;
            // The length on screen of one local unit upwards. Turning the object does not change
            // it: (0, 2) and (-2, 0) both give 2. Only the vertical scale counts when the two axes
            // differ.
            const Vector3 unitUp = toScreen.MultiplyVector(Vector3::Up());
            draw.screenScale = unitUp.XY().Magnitude();
            draw.order = state.order;
            // Taken before the clip test, so a graphic that scrolls out of view leaves a gap and
            // the numbers after it do not shift.
            draw.order.sequence = m_Sequence++;
            draw.sortingLayerID = state.layerID;
            draw.groupAlpha = state.alpha;
            draw.localRect = local;
            draw.bounds = ScreenBounds(toScreen, local, &draw.corners);
            draw.walk = m_Walk;
            element.blocksRaycasts = state.blocks;
            element.interactable = state.interactable;
            element.drawn = !maskHidesOwnGraphic;
            // A graphic that is not maskable is neither dropped nor given a clip rectangle.
            if (state.clipped && graphic->IsMaskable())
            {
                if (!Overlaps(draw.bounds, state.clip))
                {
                    // `element` and `draw` refer to the entry removed here, so nothing may touch
                    // them afterwards.
                    m_Out.pop_back();
                    continue;
                }
                draw.clipped = true;
                draw.clipRect = state.clip;
            }
        }
    }

    // Masks clip what lies below them.
    static void ApplyClip(const engine::Rect& local, const UIParts& parts, bool hasGraphic,
                          const Matrix4x4& toScreen, WalkState& state)
    {
        bool clips = false;
        engine::Rect clipLocal;
        // An enabled RectMask2D wins over a Mask on the same object, and a Mask clips only if the
        // object has a graphic.
        if (parts.rectMask != nullptr && parts.rectMask->Enabled())
        {
            clips = true;
            clipLocal = parts.rectMask->ClipRectIn(local);
        }
        else if (parts.mask != nullptr && parts.mask->Enabled() && hasGraphic)
        {
            clips = true;
            clipLocal = local;
        }
        if (!clips) return;
        // The clip is an axis-aligned box on screen, so a turned mask clips to the box around it,
        // not to its slanted edges.
        const engine::Rect screen = ScreenBounds(toScreen, clipLocal, nullptr);
        // Nested clips intersect, so going down the tree the visible area can only shrink.
        state.clip = state.clipped ? Intersect(state.clip, screen) : screen;
        state.clipped = true;
    }

    std::vector<UIElement>& m_Out;
    std::uint64_t m_Walk = 0;
    std::vector<Graphic*>& m_Graphics;
    Reuse m_Reuse;
    std::uint32_t m_Sequence = 0;
    std::size_t m_Visits = 0;
    std::size_t m_TakenOver = 0;
};

// Sibling indices from the top of the hierarchy, for ordering root canvases.
void HierarchyKey(const GameObject* object, const std::vector<GameObject*>& roots,
                  std::vector<std::size_t>& key)
{
    // Collected from the object upwards and then reversed. Child 2 of child 0 of the fourth root
    // gives 2, 0, 3 and becomes 3, 0, 2. Compared as lists, a parent's key is a prefix of its
    // child's and sorts before it.
    key.clear();
    const GameObject* top = object;
    for (; top->Parent() != nullptr; top = top->Parent())
        key.push_back(top->SiblingIndex());
    const auto it = std::find(roots.begin(), roots.end(), top);
    key.push_back(static_cast<std::size_t>(it - roots.begin()));
    std::reverse(key.begin(), key.end());
}

// What a list worked out from the canvases' trees was made from: each canvas with its tree's
// change number, then each root canvas's camera with its tree's.
struct TreeStamp
{
    // Compared by address only; the owner may be gone by the time of the comparison.
    const void* owner = nullptr;
    std::uint64_t version = 0;
    friend bool operator==(const TreeStamp&, const TreeStamp&) = default;
};

// Two caches in one, the element list and the root canvas list. Each has its own stamps, global
// number and valid flag, as the roots can be refreshed without a walk.
struct WalkCache
{
    std::vector<UIElement> elements;
    std::vector<Graphic*> graphics;
    // The walk's records, and the walk before's with its elements (to take subtrees from).
    std::vector<NodeRecord> records;
    std::vector<NodeRecord> beforeRecords;
    std::vector<UIElement> beforeElements;
    std::vector<std::pair<const GameObject*, std::size_t>> rootRecords; // each root's record
    std::vector<std::pair<const GameObject*, std::size_t>> beforeRootRecords;
    std::size_t visits = 0;
    std::size_t takenOver = 0;
    std::vector<TreeStamp> key;
    std::uint64_t global = 0;
    bool valid = false;
    std::uint64_t walks = 0;

    std::vector<Canvas*> roots;
    std::vector<TreeStamp> rootsKey;
    std::uint64_t rootsGlobal = 0;
    bool rootsValid = false;
    // Shared by RootCanvases and IsCurrent, so its content does not outlast a call to either.
    std::vector<TreeStamp> scratchKey;
    // Kept between calls to reuse the key buffers; entries past the current count are left over
    // from earlier, larger calls.
    std::vector<std::pair<std::vector<std::size_t>, Canvas*>> keyed;
};

WalkCache& Cache()
{
    static WalkCache cache;
    return cache;
}

// Lists all canvases, inactive ones too, because switching one on can change the roots. A canvas
// added, removed or moved in the list changes the result as surely as a new version does.
void CanvasStamps(std::vector<TreeStamp>& out)
{
    out.clear();
    for (const Canvas* canvas : Canvas::AllCanvases())
    {
        const GameObject* object = canvas->GetGameObject();
        out.push_back({canvas, object != nullptr ? object->TreeVersion() : 0});
    }
}

void ComputeRootCanvases(WalkCache& cache)
{
    cache.roots.clear();
    std::size_t count = 0;
    std::vector<GameObject*> roots;
    for (Canvas* canvas : Canvas::AllCanvases())
    {
        const GameObject* object = canvas->GetGameObject();
        if (object == nullptr || !object->ActiveInHierarchy() || object->IsDestroying() ||
            canvas->IsDestroying() || !canvas->IsRootCanvas())
            continue;
        // Fetched at most once while it has entries, and not at all when no canvas qualifies.
        if (roots.empty()) roots = Runtime::RootObjects();
        if (cache.keyed.size() == count) cache.keyed.emplace_back();
        HierarchyKey(object, roots, cache.keyed[count].first);
        cache.keyed[count].second = canvas;
        ++count;
    }
    // Sorts only the entries filled this time; those behind them may name canvases that no longer
    // exist.
    std::sort(cache.keyed.begin(), cache.keyed.begin() + static_cast<std::ptrdiff_t>(count),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < count; ++i)
        cache.roots.push_back(cache.keyed[i].second);
}

// The stamps of everything the walk reads beyond the canvases' trees themselves.
void WalkStamps(const WalkCache& cache, std::vector<TreeStamp>& out)
{
    // Starts from rootsKey, so RootCanvases must have run first. Cameras get stamps of their own
    // because they may stand in trees without a canvas, where moving one would otherwise go
    // unseen.
    out = cache.rootsKey;
    for (const Canvas* canvas : cache.roots)
    {
        const Camera* camera = canvas->EventCamera();
        const GameObject* object = camera != nullptr ? camera->GetGameObject() : nullptr;
        out.push_back({camera, object != nullptr ? object->TreeVersion() : 0});
    }
}

} // namespace

// The reference is to the cached list, which a later call may refill.
const std::vector<Canvas*>& UIWalker::RootCanvases()
{
    WalkCache& cache = Cache();
    CanvasStamps(cache.scratchKey);
    if (!cache.rootsValid || cache.rootsGlobal != SceneVersion::Global() ||
        !(cache.scratchKey == cache.rootsKey))
    {
        ComputeRootCanvases(cache);
        // The old stamps end up in the scratch list, which CanvasStamps empties before its next
        // use.
        cache.rootsKey.swap(cache.scratchKey);
        cache.rootsGlobal = SceneVersion::Global();
        cache.rootsValid = true;
    }
    return cache.roots;
}

// Walks everything afresh into the caller's list with walk number 0, leaving the cached elements
// and records alone.
void UIWalker::Collect(std::vector<UIElement>& out)
{
    out.clear();
    std::vector<Graphic*> graphics;
    Walker walker(out, graphics, 0);
    for (Canvas* canvas : RootCanvases())
        walker.VisitRoot(*canvas, NoRecord);
}

std::vector<UIElement>& UIWalker::Walk()
{
    WalkCache& cache = Cache();
    // Called for its effect: it refreshes the roots and rootsKey, which WalkStamps and the loop
    // below read.
    RootCanvases();
    WalkStamps(cache, cache.key);
    // What concerns every tree (sorting layers, the screen) may change any subtree's walk.
    const bool reuse = cache.valid && cache.global == SceneVersion::Global();
    cache.global = SceneVersion::Global();
    // Stays false until the walk is complete, so if something throws on the way, the next walk
    // does not reuse half-made lists.
    cache.valid = false;
    // The walk before becomes what this one takes unchanged subtrees from.
    cache.beforeElements.swap(cache.elements);
    cache.beforeRecords.swap(cache.records);
    cache.beforeRootRecords.swap(cache.rootRecords);
    // With the old roots cleared, every lookup below yields NoRecord and the whole walk is made
    // anew.
    if (!reuse)
    {
        cache.beforeElements.clear();
        cache.beforeRecords.clear();
        cache.beforeRootRecords.clear();
    }
    // The records are not cleared here because the Walker's constructor empties them.
    cache.elements.clear();
    cache.rootRecords.clear();
    // A number of its own marks the contexts this walk makes (GraphicDrawContext::walk).
    Walker walker(cache.elements, cache.graphics, SceneVersion::Next(),
                  Reuse{&cache.beforeRecords, &cache.beforeElements, &cache.records});
    for (Canvas* canvas : cache.roots)
    {
        const GameObject* object = canvas->GetGameObject();
        std::size_t before = NoRecord;
        for (const auto& [root, record] : cache.beforeRootRecords)
            if (root == object)
            {
                before = record;
                break;
            }
        // A root's record is the first one its visit adds, so its index is the list's size
        // beforehand.
        const std::size_t record = cache.records.size();
        walker.VisitRoot(*canvas, before);
        // A visit that adds nothing, as for an inactive object, must not be entered, since the
        // index would point at the next root's record or past the end.
        if (cache.records.size() > record) cache.rootRecords.emplace_back(object, record);
    }
    cache.visits = walker.Visits();
    cache.takenOver = walker.TakenOver();
    cache.valid = true;
    ++cache.walks;
    return cache.elements;
}

std::size_t UIWalker::LastWalkVisits()
{
    return Cache().visits;
}

std::size_t UIWalker::LastWalkTakenOver()
{
    return Cache().takenOver;
}

bool UIWalker::IsCurrent()
{
    WalkCache& cache = Cache();
    if (!cache.valid) return false;
    RootCanvases();
    if (cache.global != SceneVersion::Global()) return false;
    // The scratch list is filled only after RootCanvases, which uses it itself. The comparison
    // covers the canvases' trees through rootsKey, and the cameras' trees.
    WalkStamps(cache, cache.scratchKey);
    return cache.scratchKey == cache.key;
}

// The list is refilled by the next walk, so its elements should not be held on to from frame to
// frame.
const std::vector<UIElement>& UIWalker::Current()
{
    if (!IsCurrent()) Walk();
    return Cache().elements;
}

// Makes no check, so the list may be out of date and name graphics that have since been destroyed.
const std::vector<UIElement>& UIWalker::LastWalk()
{
    return Cache().elements;
}

std::uint64_t UIWalker::WalkCount()
{
    return Cache().walks;
}

namespace
{
// Emptied lists waiting to be used again, so that repeated collecting does not allocate each time.
std::vector<std::vector<UIElement>>& FreeElementLists()
{
    static std::vector<std::vector<UIElement>> lists;
    return lists;
}
} // namespace

// Takes a spare list if there is one and otherwise starts with an empty one. Buffers alive at the
// same time each own a separate list, so nested use does not mix elements.
UIElementBuffer::UIElementBuffer()
{
    auto& free = FreeElementLists();
    if (!free.empty())
    {
        m_Elements = std::move(free.back());
        free.pop_back();
    }
}

// Cleared first, so a list in the pool holds capacity but no elements. The pool grows to the
// largest number of buffers alive at once.
UIElementBuffer::~UIElementBuffer()
{
    m_Elements.clear();
    FreeElementLists().push_back(std::move(m_Elements));
}

} // namespace engine
