/*
 * Builds the full-screen canvas of a playing ad in code and keeps its countdown text current. Show
 * first tears down an earlier overlay, then creates its objects under one root and keeps handles
 * to that root and the countdown label. SetRemaining rewrites the label through its handle, and
 * Hide destroys the root and clears both handles, so later updates have no effect until the next
 * Show.
 */
#include "sdk/ads/RewardedAdOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIText.h"

#include <cmath>

namespace sdk
{
namespace
{

engine::GameObject* MakeRect(const char* name, engine::GameObject* parent, engine::Vector2 position,
                             engine::Vector2 size)
{
    engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
    engine::RectTransform* rect = object->GetRectTransform();
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return object;
}

engine::UIText* MakeText(const char* name, engine::GameObject* parent, engine::Vector2 position,
                         engine::Vector2 size, float fontSize, std::string text)
{
    auto* label = MakeRect(name, parent, position, size)->AddComponent<engine::UIText>();
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Text takes no raycasts, so a tap on the X reaches the close button under it instead of
    // stopping at the label.
    label->SetRaycastTarget(false);
    label->SetText(std::move(text));
    return label;
}

} // namespace

RewardedAdOverlay::~RewardedAdOverlay()
{
    Hide();
}

void RewardedAdOverlay::Show(const std::string& adUnitId, std::function<void()> onClose,
                             std::function<void()> onClicked)
{
    Hide();
    engine::GameObject* root = engine::GameObject::CreateUI("RewardedAdOverlay");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(SortingOrder);
    root->AddComponent<engine::CanvasScaler>();
    root->AddComponent<engine::GraphicRaycaster>();

    // Stretched over the whole canvas.
    engine::GameObject* shade = engine::GameObject::CreateUI("Shade", root);
    engine::RectTransform* shadeRect = shade->GetRectTransform();
    shadeRect->SetAnchorMin({0.0f, 0.0f});
    shadeRect->SetAnchorMax({1.0f, 1.0f});
    shadeRect->SetOffsetMin({0.0f, 0.0f});
    shadeRect->SetOffsetMax({0.0f, 0.0f});
    auto* shadeImage = shade->AddComponent<engine::Image>();
    shadeImage->SetColor({0.05f, 0.05f, 0.08f, 0.92f});
    auto* adButton = shade->AddComponent<engine::Button>();
    adButton->SetTargetGraphic(shadeImage);
    adButton->OnClick().AddListener(std::move(onClicked));

    MakeText("Title", root, {0.0f, 200.0f}, {900.0f, 120.0f}, 56.0f, "Rewarded ad " + adUnitId);
    m_Countdown = MakeText("Countdown", root, {0.0f, 0.0f}, {600.0f, 200.0f}, 120.0f, "");

    // Centre (450, 870) with size 140 spans 380 to 520 across and 800 to 940 up, inside the
    // reference screen's half extents of 540 and 960.
    engine::GameObject* close = MakeRect("Close", root, CloseButtonPosition, CloseButtonSize);
    auto* closeImage = close->AddComponent<engine::Image>();
    closeImage->SetColor({0.8f, 0.8f, 0.8f, 1.0f});
    auto* button = close->AddComponent<engine::Button>();
    button->SetTargetGraphic(closeImage);
    button->OnClick().AddListener(std::move(onClose));
    MakeText("Label", close, {0.0f, 0.0f}, CloseButtonSize, 72.0f, "X");

    m_Root = root;
    // A shown count is never negative, so the first SetRemaining after Show writes the label even
    // when its number equals the last one of the ad before.
    m_ShownSeconds = -1;
}

void RewardedAdOverlay::SetRemaining(double seconds)
{
    engine::UIText* countdown = m_Countdown.Get();
    if (countdown == nullptr) return;
    // Rounds up: 4.2 seconds left reads 5, and the reward text appears only once nothing is left.
    // Negative input counts as 0.
    const int whole = seconds > 0.0 ? static_cast<int>(std::ceil(seconds)) : 0;
    // The playing ad calls this each frame; the text is touched only when the whole second
    // changes.
    if (whole == m_ShownSeconds) return;
    m_ShownSeconds = whole;
    countdown->SetText(whole > 0 ? std::to_string(whole) : "Reward earned");
}

void RewardedAdOverlay::Hide()
{
    if (engine::GameObject* root = m_Root.Get()) engine::GameObject::Destroy(root);
    m_Root = nullptr;
    m_Countdown = nullptr;
}

// Empty without an overlay, and also between Show and the first SetRemaining, since the label
// starts with no text.
std::string RewardedAdOverlay::CountdownText() const
{
    const engine::UIText* countdown = m_Countdown.Get();
    return countdown != nullptr ? countdown->Text() : std::string();
}

} // namespace sdk
