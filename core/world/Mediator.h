#pragma once

#include "core/world/IView.h"

#include <type_traits>

namespace LumoFrameWork
{

class PoolMgr;

template <class T = void> class Mediator;

// Root of the controller-to-view bindings, written Mediator<>.
template <> class Mediator<void>
{
public:
    virtual ~Mediator() = default;
    virtual void Unmediate() = 0;
};

// Binds a controller to its view of type T (the panel manager, every panel, every entity).
template <class T> class Mediator : public Mediator<void>
{
public:
    // Hides the controller.
    void Unmediate() override { Hide(); }
    virtual T* View() const { return m_View; }
    // Stores the view, then initialises it.
    virtual void Mediate(T* view)
    {
        m_View = view;
        if (IView* asView = AsView(view)) asView->Init();
    }
    virtual void Show() = 0;
    virtual void Hide() = 0;

protected:
    T* m_View = nullptr;
    PoolMgr* m_PoolMgr = nullptr;

private:
    static IView* AsView(T* view)
    {
        if constexpr (std::is_convertible_v<T*, IView*>)
            return view;
        else if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<IView*>(view);
        else
            return nullptr;
    }
};

} // namespace LumoFrameWork
