/*
 * Holds ordered draw items and moves a version number when they change, so a reader can tell a new
 * picture from a repeated one. Items arrive by one of three routes: straight into the list, over
 * the kept items during a rewrite, or into a staging list during a build, which EndBuild sorts and
 * merges. The record of what each item was staged from must match the list index by index, so
 * direct edits discard it. One shared list serves the frame, and its build can wait until somebody
 * reads it.
 */
#include "engine/graphics/DrawList.h"

#include <algorithm>
#include <utility>

namespace engine
{

void DrawList::Clear()
{
    if (m_Rewriting)
    {
        // Only the write position goes back; the old items stay as slots to be written over.
        m_Written = 0;
        return;
    }
    if (m_Building)
    {
        m_Staged.clear();
        m_OwnedCount = 0;
        return;
    }
    m_Published.clear();
    if (m_Items.empty()) return;
    m_Items.clear();
    ++m_Version;
}

// AddNew hands out reused slots after this call, so a field missed here would carry the previous
// item's value into the next one.
void DrawItem::Clear()
{
    // Field by field (every field of DrawItem): buffers are emptied, values go back to the
    // defaults.
    kind = DrawItemKind::Mesh;
    source = nullptr;
    objectName.clear();
    order = DrawOrder{};
    sortingLayerID = 0;
    spriteName.clear();
    textureFile.clear();
    textureWidth = 0;
    textureHeight = 0;
    placeholderColor = engine::Color::White();
    materialName.clear();
    shaderName.clear();
    material.reset();
    color = engine::Color::White();
    alpha = 1.0f;
    imageType = ImageType::Simple;
    fillMethod = FillMethod::Horizontal;
    fillAmount = 1.0f;
    fillOrigin = 0;
    fillClockwise = true;
    fillCenter = true;
    border = Vector4{};
    corners = {};
    bounds = engine::Rect{};
    clipped = false;
    clipRect = engine::Rect{};
    vertices.clear();
    indices.clear();
    text.clear();
    fontAddress.clear();
    fontFile.clear();
    fontSize = 0.0f;
    alignment = TextAnchor::UpperLeft;
    runs.clear();
}

DrawItem& DrawList::Add(DrawItem item)
{
    if (m_Rewriting)
    {
        // Appending may move the whole vector, so a reference from an earlier call may dangle
        // after this one.
        DrawItem& slot = m_Written < m_Items.size() ? m_Items[m_Written] : m_Items.emplace_back();
        ++m_Written;
        slot = std::move(item);
        return slot;
    }
    if (!m_Building)
    {
        m_Items.push_back(std::move(item));
        m_Published.clear();
        ++m_Version;
        return m_Items.back();
    }
    if (m_OwnedCount == m_Owned.size())
        m_Owned.push_back(std::move(item));
    else
        m_Owned[m_OwnedCount] = std::move(item);
    // m_OwnedCount is the number of slots in use; slots past it keep their buffers for later
    // items. Stamp 0 makes EndBuild compare the item field by field.
    DrawItem& slot = m_Owned[m_OwnedCount++];
    m_Staged.push_back({&slot, 0});
    return slot;
}

DrawItem& DrawList::AddNew()
{
    if (m_Rewriting)
    {
        if (m_Written == m_Items.size())
        {
            ++m_Written;
            return m_Items.emplace_back();
        }
        DrawItem& slot = m_Items[m_Written++];
        slot.Clear();
        return slot;
    }
    if (!m_Building) return Add(DrawItem{});
    if (m_OwnedCount == m_Owned.size())
        m_Owned.emplace_back();
    else
        m_Owned[m_OwnedCount].Clear();
    DrawItem& slot = m_Owned[m_OwnedCount++];
    m_Staged.push_back({&slot, 0});
    return slot;
}

void DrawList::DropLast()
{
    if (m_Rewriting)
    {
        if (m_Written > 0) --m_Written;
        return;
    }
    if (!m_Building)
    {
        if (!m_Items.empty())
        {
            m_Items.pop_back();
            m_Published.clear();
            ++m_Version;
        }
        return;
    }
    if (m_Staged.empty()) return;
    // An owned slot goes back for the next item; a shared item is only unstaged.
    if (m_OwnedCount > 0 && m_Staged.back().item == &m_Owned[m_OwnedCount - 1]) --m_OwnedCount;
    m_Staged.pop_back();
}

void DrawList::BeginRewrite()
{
    m_Rewriting = true;
    m_Written = 0;
}

void DrawList::EndRewrite()
{
    m_Rewriting = false;
    // With 5 kept items and 3 written, the last 2 are leftovers and go.
    if (m_Items.size() > m_Written)
        m_Items.erase(m_Items.begin() + static_cast<std::ptrdiff_t>(m_Written), m_Items.end());
    m_Written = 0;
    m_Published.clear();
    ++m_Version;
}

std::uint64_t DrawList::NewStamp()
{
    static std::uint64_t stamps = 0;
    // Counting starts at 1, so 0 stays free to mean that nothing is promised.
    return ++stamps;
}

void DrawList::AddShared(const DrawItem& item, std::uint64_t stamp)
{
    if (!m_Building)
    {
        Add(item);
        return;
    }
    m_Staged.push_back({&item, stamp});
}

void DrawList::Sort()
{
    if (m_Building) return; // EndBuild orders the build
    // Items are large: order their indices, then move each item once.
    m_Order.resize(m_Items.size());
    for (std::uint32_t i = 0; i < m_Order.size(); ++i)
        m_Order[i] = i;
    // Sorting orders 30, 10, 20 gives the indices 1, 2, 0; items of equal order stay in the
    // sequence they had.
    std::stable_sort(m_Order.begin(), m_Order.end(),
                     [this](std::uint32_t a, std::uint32_t b)
                     { return m_Items[a].order < m_Items[b].order; });
    bool sorted = true;
    for (std::uint32_t i = 0; i < m_Order.size() && sorted; ++i)
        sorted = m_Order[i] == i;
    // An already sorted list is left alone, so the version stays put.
    if (sorted) return;
    std::vector<DrawItem> items;
    items.reserve(m_Items.size());
    for (std::uint32_t index : m_Order)
        items.push_back(std::move(m_Items[index]));
    m_Items = std::move(items);
    m_Published.clear();
    ++m_Version;
}

void DrawList::SwapItems(std::vector<DrawItem>& items)
{
    m_Items.swap(items);
    m_Published.clear();
    ++m_Version;
}

void DrawList::BeginBuild()
{
    m_Building = true;
    m_Staged.clear();
    m_OwnedCount = 0;
}

void DrawList::EndBuild()
{
    m_Building = false;
    const auto before = [](const Staged& a, const Staged& b) { return a.item->order < b.item->order; };
    // The UI stages in hierarchy order, mostly ordered already; the sort's buffer is spared then.
    if (!std::is_sorted(m_Staged.begin(), m_Staged.end(), before))
        std::stable_sort(m_Staged.begin(), m_Staged.end(), before);
    bool changed = m_Staged.size() != m_Items.size();
    if (m_Items.size() > m_Staged.size())
        m_Items.erase(m_Items.begin() + static_cast<std::ptrdiff_t>(m_Staged.size()), m_Items.end());
    // Entries added here have a null item, which no staged entry has, so their items are compared
    // in full.
    m_Published.resize(m_Items.size(), Staged{nullptr, 0});
    m_Items.reserve(m_Staged.size());
    for (std::size_t i = 0; i < m_Staged.size(); ++i)
    {
        const Staged& staged = m_Staged[i];
        if (i == m_Items.size())
        {
            m_Items.push_back(*staged.item);
            m_Published.push_back(staged);
            continue;
        }
        // The recorded pointer is only compared, never followed, as its item may be gone by now.
        if (staged.stamp != 0 && staged == m_Published[i])
            continue; // the same kept item, unchanged by its owner's word
        if (!(m_Items[i] == *staged.item))
        {
            // Copied rather than moved: a shared item belongs to its owner, and an owned slot
            // keeps its buffers for the next build.
            m_Items[i] = *staged.item;
            changed = true;
        }
        // Recorded even when the contents were equal, so the next build can skip the item by its
        // stamp.
        m_Published[i] = staged;
    }
    m_Staged.clear();
    m_OwnedCount = 0;
    if (changed) ++m_Version;
}

const DrawItem* DrawList::FindByObjectName(std::string_view name) const
{
    // A pending build must run before the search; the pointer returned leads into the list and
    // holds only until its items change.
    Settle();
    for (const DrawItem& item : m_Items)
        if (item.objectName == name) return &item;
    return nullptr;
}

std::vector<const DrawItem*> DrawList::FindAllByObjectName(std::string_view name) const
{
    Settle();
    std::vector<const DrawItem*> out;
    for (const DrawItem& item : m_Items)
        if (item.objectName == name) out.push_back(&item);
    return out;
}

namespace
{
int s_Presenters = 0;

DrawList& FrameList()
{
    static DrawList list;
    return list;
}
} // namespace

void DrawList::RunDeferred() const
{
    // Taken first: the build reads the list as it goes without starting over.
    const Builder build = std::exchange(m_Deferred, nullptr);
    // The frame's list, where DeferBuild puts the builder, is not a const object, so writing
    // through the cast is allowed.
    build(const_cast<DrawList&>(*this));
}

DrawList& DrawList::Mutable()
{
    DrawList& list = FrameList();
    list.m_Deferred = nullptr;
    return list;
}

const DrawList& DrawList::Current()
{
    const DrawList& list = FrameList();
    list.Settle();
    return list;
}

void DrawList::DeferBuild(Builder build)
{
    // A newer builder replaces one that never ran, so unread frames cost no build.
    FrameList().m_Deferred = build;
}

bool DrawList::BuildDeferred()
{
    return FrameList().m_Deferred != nullptr;
}

void DrawList::AddPresenter()
{
    ++s_Presenters;
}

void DrawList::RemovePresenter()
{
    // A removal without a matching add is ignored, so the count can't go negative.
    if (s_Presenters > 0) --s_Presenters;
}

bool DrawList::HasPresenter()
{
    return s_Presenters > 0;
}

Signal<UISystem, DrawList&>& DrawList::Contributors()
{
    static Signal<UISystem, DrawList&> handlers;
    return handlers;
}

} // namespace engine
