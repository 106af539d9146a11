#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine
{

class RectTransform;

// One cell view of a recycling list: its root object, the item it shows now (-1 while it
// waits for reuse) and the template it was made from. Adapters derive from it and find
// their parts in CollectViews.
class ListViewsHolder
{
public:
    virtual ~ListViewsHolder() = default;

    GameObject* Root() const { return m_Root.Get(); }
    RectTransform* Rect() const;
    int ItemIndex() const { return m_ItemIndex; }
    int TemplateIndex() const { return m_TemplateIndex; }

    // Called once, when the holder has its root: look up the parts here.
    virtual void CollectViews() {}

    // The component of type T on the object at `path` under `root` (nullptr when the object
    // or the component is missing); "" is the root itself.
    template <class T> static T* Find(const GameObject* root, std::string_view path)
    {
        if (root == nullptr) return nullptr;
        const GameObject* object = path.empty() ? root : root->Find(path);
        if (object == nullptr) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>)
            return const_cast<GameObject*>(object);
        else
            return object->GetComponent<T>();
    }
    template <class T> T* Find(std::string_view path) const { return Find<T>(Root(), path); }

private:
    friend class RecyclingListView;
    friend class RecyclingGridView;

    Handle<GameObject> m_Root;
    int m_ItemIndex = -1;
    int m_TemplateIndex = 0;
};

// A cell of a recycling grid; its parts hang under Views() (the child "Views" when the cell
// template has one, else the root).
class CellViewsHolder : public ListViewsHolder
{
public:
    GameObject* Views() const { return m_Views.Get(); }
    template <class T> T* FindView(std::string_view path) const { return Find<T>(Views(), path); }

private:
    friend class RecyclingGridView;
    Handle<GameObject> m_Views;
};

// A row (or column) of a recycling grid: the list item that holds up to CellsPerGroup cells.
class CellGroupViewsHolder : public ListViewsHolder
{
public:
    const std::vector<std::unique_ptr<CellViewsHolder>>& Cells() const { return m_Cells; }
    // Cells of the group that show an item now.
    int ContainingCellsCount() const { return m_Containing; }

private:
    friend class RecyclingGridView;
    std::vector<std::unique_ptr<CellViewsHolder>> m_Cells;
    int m_Containing = 0;
};

} // namespace engine
