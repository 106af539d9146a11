#pragma once

#include "engine/core/Action.h"
#include "engine/core/Connection.h"
#include "ui/widgets/buttons/UIButton.h"

#include <utility>

// Wires a button's clicks (OnClickNotify) to a handler for as long as the returned connection
// lives: the owner keeps it, so an owner that is gone is never called. A view may lack a button;
// a missing button gives an empty connection and nothing to call.
[[nodiscard]] inline engine::Connection ConnectClick(UIButton* button, engine::Action<> handler)
{
    if (button == nullptr) return {};
    return button->OnClickNotify.Connect([handler = std::move(handler)](UIButton*) { handler(); });
}

// owner->handler on each click; an engine::Object owner is also watched through its handle.
template <class T>
[[nodiscard]] engine::Connection ConnectClick(UIButton* button, T* owner, void (T::*handler)())
{
    return ConnectClick(button, engine::Action<>(owner, handler));
}
