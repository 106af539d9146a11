#pragma once

#include "core/helpers/ToolsScene.h"
#include "core/injection/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "ui/panels/TemplateCopy.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

// List cells of one template, handed out under a list's content and taken back, so a list
// screen that refreshes reuses its cells instead of making new ones. T is the cell's component.
// New cells wait under a scene object "CachePool_<T>"; handed-out cells stay under the list's
// content when they are given back. The pool never destroys its cells.
template <class T> class ScrollViewItemCachePool
{
    static_assert(std::is_base_of_v<engine::Component, T>, "cells are found by a component");

public:
    ScrollViewItemCachePool()
    {
        std::string name = Injection::TypeName(typeid(T));
        if (const std::size_t colon = name.rfind("::"); colon != std::string::npos)
            name = name.substr(colon + 2);
        m_Root = engine::Handle<engine::GameObject>(engine::GameObject::Create("CachePool_" + name));
    }

    // Makes initPoolCount free cells from the template; handed-out cells go under parent.
    void Init(int initPoolCount, TemplateCopy cellTemplate, engine::Transform* parent)
    {
        m_ShowParent = engine::Handle<engine::Transform>(parent);
        m_Template = std::move(cellTemplate);
        for (int i = 0; i < initPoolCount; ++i)
            if (T* cell = MakeCell()) itemCaches.push_back(engine::Handle<T>(cell));
    }

    // A free cell (a new one when none is free), active, under the list's content with its
    // local place reset; moved to sibling position idex unless idex is -1. nullptr when no
    // cell can be made.
    T* GetUsefulItem(int idex)
    {
        DropDead();
        T* cell = nullptr;
        if (!itemCaches.empty())
        {
            cell = itemCaches.front().Get();
            itemCaches.erase(itemCaches.begin());
        }
        else
        {
            cell = MakeCell();
        }
        if (cell == nullptr) return nullptr;
        if (!Contains(itemOutputCaches, cell)) itemOutputCaches.push_back(engine::Handle<T>(cell));
        cell->GetGameObject()->SetActive(true);
        Tools::SetParent(cell->GetTransform(), m_ShowParent.Get());
        if (idex != -1 && idex >= 0) cell->GetTransform()->SetSiblingIndex(static_cast<std::size_t>(idex));
        return cell;
    }

    // Deactivates the cell and takes it back; it stays where it is.
    void SetUnUsefulItem(T* item)
    {
        if (item == nullptr) return;
        item->GetGameObject()->SetActive(false);
        if (Contains(itemCaches, item)) return;
        itemCaches.push_back(engine::Handle<T>(item));
        itemOutputCaches.erase(std::remove_if(itemOutputCaches.begin(), itemOutputCaches.end(),
                                              [item](const engine::Handle<T>& h) { return h.Get() == item; }),
                               itemOutputCaches.end());
    }

    // Takes every handed-out cell back, the last first.
    void ResetPool()
    {
        const auto handedOut = itemOutputCaches;
        for (auto cell = handedOut.rbegin(); cell != handedOut.rend(); ++cell)
            if (T* live = cell->Get()) SetUnUsefulItem(live);
        itemOutputCaches.clear();
    }

    std::size_t FreeCount() const { return itemCaches.size(); }
    std::size_t HandedOutCount() const { return itemOutputCaches.size(); }
    // Cells made so far.
    int MadeCount() const { return m_Made; }
    engine::GameObject* CachePoolRoot() const { return m_Root.Get(); }

private:
    T* MakeCell()
    {
        engine::GameObject* copy = m_Template.Instantiate(m_Root.Get());
        if (copy == nullptr) return nullptr;
        copy->SetActive(true);
        T* cell = copy->GetComponent<T>();
        if (cell == nullptr)
        {
            engine::Log::Error("ScrollViewItemCachePool: the cell template " + m_Template.ObjectPath() +
                               " has no " + Injection::TypeName(typeid(T)));
            engine::GameObject::Destroy(copy);
            return nullptr;
        }
        copy->SetActive(false);
        ++m_Made;
        return cell;
    }

    static bool Contains(const std::vector<engine::Handle<T>>& list, const T* item)
    {
        return std::any_of(list.begin(), list.end(),
                           [item](const engine::Handle<T>& h) { return h.Get() == item; });
    }

    // Cells destroyed by their screen are forgotten.
    void DropDead()
    {
        const auto dead = [](const engine::Handle<T>& h) { return !h.IsAlive(); };
        itemCaches.erase(std::remove_if(itemCaches.begin(), itemCaches.end(), dead), itemCaches.end());
        itemOutputCaches.erase(std::remove_if(itemOutputCaches.begin(), itemOutputCaches.end(), dead),
                               itemOutputCaches.end());
    }

    std::vector<engine::Handle<T>> itemCaches;
    std::vector<engine::Handle<T>> itemOutputCaches;
    TemplateCopy m_Template;
    engine::Handle<engine::GameObject> m_Root;
    engine::Handle<engine::Transform> m_ShowParent;
    int m_Made = 0;
};
