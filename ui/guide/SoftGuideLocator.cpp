/*
 * Announces a control to the soft guide and measures it on request. Start and OnDestroy broadcast
 * the locator itself, while Refresh converts two opposite corners of the control into root canvas
 * space and derives size and center from them.
 */
#include "ui/guide/SoftGuideLocator.h"

#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "ui/guide/GuideCommandItem.h"

void SoftGuideLocator::Awake()
{
    if (early) Refresh();
}

void SoftGuideLocator::Start()
{
    LumoFrameWork::EventManager::RegisterSoftGuideLocator.BroadCastEvent(this);
}

void SoftGuideLocator::OnDestroy()
{
    LumoFrameWork::EventManager::UnregisterSoftGuideLocator.BroadCastEvent(this);
}

void SoftGuideLocator::Refresh()
{
    engine::GameObject* object = GetGameObject();
    if (object == nullptr) return;
    engine::Canvas* canvas = object->GetComponent<engine::Canvas>();
    // A canvas on the control itself wins over one further up; either way the root canvas sets the
    // space.
    if (canvas == nullptr) canvas = object->GetComponentInParent<engine::Canvas>(true);
    engine::RectTransform* rect = object->GetRectTransform();
    if (canvas == nullptr || rect == nullptr) return;
    const engine::Canvas* root = canvas->RootCanvas();
    const auto corners = rect->GetWorldCorners();
    const engine::Vector3 bottomLeft = WorldToScreenToLocal(root, corners[0]);
    const engine::Vector3 topRight = WorldToScreenToLocal(root, corners[2]);
    // Corners at (100, 50) and (300, 150) give size (200, 100) and center (200, 100).
    size = topRight - bottomLeft;
    center = bottomLeft + size / 2.0f;
}

engine::Vector3 SoftGuideLocator::WorldToScreenToLocal(const engine::Canvas* canvas, engine::Vector3 pos)
{
    // The same conversion as the tutorial's targets.
    return GuideCommandItem::WorldToScreenToLocal(canvas, pos);
}
