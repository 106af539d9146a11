#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/ListViewsHolder.h"
#include "engine/ui/ScrollRect.h"

#include <memory>
#include <vector>

namespace engine
{

class TemplateAsset;

// A scroll view over a long list that makes only the cell views that show (plus what the
// buffer asks for) and rebinds them to other items while the list scrolls. The list knows
// only a count of items and their sizes along the axis (fixed, or measured from each bound
// cell's layout); what a cell shows is the adapter's: derive and override the hooks, or
// listen to ItemBound. Cells are made from templates (one or more; TemplateIndexFor picks);
// a holder is reused only for an item its template fits (IsRecyclable).
//
// Count changes keep either the content's start edge or its end edge still on screen, and
// keep or stop the scrolling velocity.
class RecyclingListView : public ScrollRect
{
public:
    enum class Orientation
    {
        Vertical,
        Horizontal
    };
    enum class ItemCountChangeMode
    {
        Reset,
        Insert,
        Remove
    };

    ~RecyclingListView() override;

    Orientation GetOrientation() const { return m_Orientation; }
    // Before Init only (refused, logged, after).
    void SetOrientation(Orientation orientation);
    void SetTemplates(std::vector<std::shared_ptr<const TemplateAsset>> templates);
    void AddTemplate(std::shared_ptr<const TemplateAsset> asset);
    const std::vector<std::shared_ptr<const TemplateAsset>>& Templates() const { return m_Templates; }
    // The size along the axis of an item not measured yet; 0 takes the first template's size.
    float DefaultItemSize() const { return m_DefaultSize; }
    void SetDefaultItemSize(float size) { m_DefaultSize = size > 0.0f ? size : 0.0f; }
    float Spacing() const { return m_Spacing; }
    void SetSpacing(float spacing) { m_Spacing = spacing; }
    float PaddingStart() const { return m_PaddingStart; }
    void SetPaddingStart(float value) { m_PaddingStart = value; }
    float PaddingEnd() const { return m_PaddingEnd; }
    void SetPaddingEnd(float value) { m_PaddingEnd = value; }
    // Measured sizes: after binding, an item takes the preferred size its cell's layout gives.
    bool MeasureItems() const { return m_Measure; }
    void SetMeasureItems(bool value) { m_Measure = value; }
    // Extra distance beyond the viewport, at both ends, in which cells are kept made.
    float BufferPixels() const { return m_Buffer; }
    void SetBufferPixels(float value) { m_Buffer = value > 0.0f ? value : 0.0f; }

    // Sets the content up; done at Start or by the first count change when not done yet.
    void Init();
    bool IsInitialized() const { return m_Initialized; }
    Signal<RecyclingListView>& Initialized() { return m_InitializedHandlers; }

    virtual int ItemsCount() const { return static_cast<int>(m_Sizes.size()); }
    void ResetItems(int count, bool contentPanelEndEdgeStationary = false, bool keepVelocity = false);
    void InsertItems(int index, int count, bool contentPanelEndEdgeStationary = false,
                     bool keepVelocity = false);
    void RemoveItems(int index, int count, bool contentPanelEndEdgeStationary = false,
                     bool keepVelocity = false);
    // Bad counts and indices are logged and change nothing.
    virtual void ChangeItemsCount(ItemCountChangeMode mode, int itemsCount,
                                  int indexIfInsertingOrRemoving = -1,
                                  bool contentPanelEndEdgeStationary = false, bool keepVelocity = false);

    float GetItemSize(int index) const;
    // Changes one item's size (positions after it follow).
    void SetItemSize(int index, float size, bool contentPanelEndEdgeStationary = false);
    // Distance from the content's start edge to the item's start edge.
    float GetItemOffset(int index) const;
    float ContentLength() const;
    // Re-measures the shown cells (for MeasureItems lists, after their content changed).
    void ScheduleComputeVisibilityTwinPass(bool contentPanelEndEdgeStationary = false);

    // Puts the item's point at `normalizedPositionOfItemPivotToUse` of its length onto the
    // point `normalizedOffsetFromViewportStart` of the viewport (clamped to the content).
    void ScrollTo(int itemIndex, float normalizedOffsetFromViewportStart = 0.0f,
                  float normalizedPositionOfItemPivotToUse = 0.0f);
    // How far the content is scrolled from its start edge.
    float ScrollPosition() const;
    void SetScrollPosition(float distance);
    float ViewportLength() const;
    // Along the list's axis: 1 at the start (top, or left... as ScrollRect counts: vertical 1 at
    // the top, horizontal 0 at the left).
    float NormalizedPositionAlongAxis() const;
    void SetNormalizedPositionAlongAxis(float value);

    int VisibleItemsCount() const { return static_cast<int>(m_Visible.size()); }
    // The n-th shown holder, in item order (nullptr when out of range).
    ListViewsHolder* GetItemViewsHolder(int visibleIndex) const;
    ListViewsHolder* GetItemViewsHolderIfVisible(int itemIndex) const;
    std::vector<ListViewsHolder*> VisibleHolders() const;
    // Holders ever made (shown and waiting), for checking that recycling works.
    int CreatedHoldersCount() const { return m_Created; }

    // Raised by UpdateViewsHolder for every binding (new or reused holder).
    Signal<RecyclingListView, ListViewsHolder&>& ItemBound() { return m_ItemBound; }

    void Start() override;
    void LateUpdate() override;

protected:
    virtual int TemplateIndexFor(int itemIndex) const;
    virtual std::unique_ptr<ListViewsHolder> CreateViewsHolder(int itemIndex);
    virtual void UpdateViewsHolder(ListViewsHolder& holder);
    virtual bool IsRecyclable(const ListViewsHolder& holder, int indexOfItemThatWillBecomeVisible,
                              float size) const;
    virtual void OnItemIndexChangedDueInsertOrRemove(ListViewsHolder& holder, int oldIndex, bool wasInsert,
                                                     int removeOrInsertIndex);
    virtual void OnBeforeRecycleOrDisableViewsHolder(ListViewsHolder& holder, int newItemIndex);
    // The first template's size along the axis (0 without templates).
    virtual float TemplateLength() const;

    // An instance of a template under the content, active (nullptr, logged, for a bad index).
    GameObject* InstantiateTemplate(int templateIndex);
    // Gives a holder made by an override its root and template, then collects its views.
    void AttachRoot(ListViewsHolder& holder, GameObject* root, int templateIndex) const;
    // Places and binds the holders of the range that shows now.
    void Refresh();
    void OnContentMoved() override { Refresh(); }
    int Axis() const { return m_Orientation == Orientation::Vertical ? 1 : 0; }

private:
    void RecomputeOffsets();
    void ApplyContentLength();
    void Recycle(std::unique_ptr<ListViewsHolder> holder);
    void Place(ListViewsHolder& holder) const;
    bool Measure(ListViewsHolder& holder, bool endEdgeStationary);
    void SetLengthKeepingEdge(float oldLength, bool endEdgeStationary);
    int FirstItemEndingAfter(float distance) const;

    Orientation m_Orientation = Orientation::Vertical;
    std::vector<std::shared_ptr<const TemplateAsset>> m_Templates;
    float m_DefaultSize = 0.0f;
    float m_Spacing = 0.0f;
    float m_PaddingStart = 0.0f;
    float m_PaddingEnd = 0.0f;
    bool m_Measure = false;
    float m_Buffer = 0.0f;
    bool m_Initialized = false;
    bool m_Refreshing = false;
    Signal<RecyclingListView> m_InitializedHandlers;
    Signal<RecyclingListView, ListViewsHolder&> m_ItemBound;

    std::vector<float> m_Sizes;
    std::vector<float> m_Offsets; // start of each item from the content's start edge
    std::vector<std::unique_ptr<ListViewsHolder>> m_Visible; // in item order
    std::vector<std::unique_ptr<ListViewsHolder>> m_Recycled;
    int m_Created = 0;
};

} // namespace engine
