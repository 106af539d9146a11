#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "ui/panels/UIViewBase.h"

#include <cstdint>
#include <vector>

namespace engine
{
class GameObject;
}

class SignItem;
class UIButton;

// The sign-in screen's template: "Panel/CloseBtn" and the day cells (every active SignItem
// below the view, in hierarchy order: cell i shows day i).
class SignPanelView : public UIViewBase
{
public:
    UIButton* CloseBtn = nullptr;
    std::vector<SignItem*> Items;
    // The hero figure once loaded (one per view).
    engine::Handle<engine::GameObject> heroSpine;
    // Set once the hero figure was asked for: it is loaded once per view, and a figure that
    // cannot be loaded is not asked for on every refresh.
    bool heroSpineAsked = false;

    // A cell was tapped: (world position of its icon, day id, reward id).
    engine::Signal<SignPanelView, engine::Vector3, std::int32_t, std::int32_t> OnSignItemClick;

    void Init() override;

    static void Register();

private:
    std::vector<engine::Connection> m_ItemClicks;
};
