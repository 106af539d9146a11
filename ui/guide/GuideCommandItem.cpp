/*
 * Ties a control to a guide command: it hooks the control's click, broadcasts CommandId on a tap
 * and measures the control for the guide. Awake and DynamicAddAwake both lead to Create, which
 * picks a button or else a toggle and attaches to it. Refresh turns the control's world corners
 * into the root canvas's local space and stores center and size. OnDestroy takes the button
 * listener off again.
 */
#include "ui/guide/GuideCommandItem.h"

#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/text/MyToggle.h"
#include "ui/widgets/buttons/UIButton.h"

#include <cstdio>
#include <string>

namespace
{

std::string VectorText(engine::Vector3 v)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}

std::string VectorText(engine::Vector2 v)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", v.x, v.y);
    return text;
}

} // namespace

void GuideCommandItem::Awake()
{
    Create();
}

void GuideCommandItem::DynamicAddAwake()
{
    Create();
}

void GuideCommandItem::Create()
{
    // Both entry points may run on one marker; a second pass would add a second listener and
    // broadcast each tap twice.
    if (init) return;
    init = true;
    engine::GameObject* object = GetGameObject();
    SelfRectTransform();
    UIButton* button = object->GetComponent<UIButton>();
    // The object's own button comes first, then one above it; a toggle is looked for only when
    // neither exists, and only on the object itself.
    if (button == nullptr) button = object->GetComponentInParent<UIButton>(true);
    if (button != nullptr)
    {
        itemBtn = engine::Handle<UIButton>(button);
        button->ClickListeners().AddListener(engine::Action<>(this, &GuideCommandItem::OnItemBtnClick));
    }
    else if (MyToggle* toggle = object->GetComponent<MyToggle>())
    {
        myToggle = engine::Handle<MyToggle>(toggle);
        // The toggle has one click notification: keep what was there and report after it. The
        // handle keeps a destroyed marker from being called.
        engine::Action<MyToggle*> before = toggle->OnClickEvent;
        engine::Handle<GuideCommandItem> self(this);
        toggle->OnClickEvent = [before, self](MyToggle* clicked)
        {
            if (before) before(clicked);
            if (GuideCommandItem* marker = self.Get()) marker->OnToggleClick(clicked);
        };
    }
    else
    {
        engine::Log::Error("GuideCommandItem: " + object->Path() +
                           " has neither a button nor a toggle; its taps never reach the guide");
    }
    // Without early, center and size stay at their defaults until something calls Refresh.
    if (early) Refresh();
}

void GuideCommandItem::OnDestroy()
{
    // The button may sit on a parent that outlives this marker.
    if (UIButton* button = itemBtn.Get())
        button->ClickListeners().RemoveListener(engine::Action<>(this, &GuideCommandItem::OnItemBtnClick));
}

engine::RectTransform* GuideCommandItem::SelfRectTransform()
{
    // An empty handle is filled again on the next call, so a call made before the rectangle exists
    // does no lasting harm.
    if (!selfRectTransform && GetGameObject() != nullptr)
        selfRectTransform = engine::Handle<engine::RectTransform>(GetGameObject()->GetRectTransform());
    return selfRectTransform.Get();
}

void GuideCommandItem::OnItemBtnClick()
{
    LumoFrameWork::EventManager::OnCurGuideStepActionEvent.BroadCastEvent(CommandId);
}

void GuideCommandItem::OnToggleClick(MyToggle*)
{
    LumoFrameWork::EventManager::OnCurGuideStepActionEvent.BroadCastEvent(CommandId);
}

void GuideCommandItem::Refresh()
{
    engine::GameObject* object = GetGameObject();
    if (object == nullptr) return;
    engine::Canvas* canvas = object->GetComponent<engine::Canvas>();
    if (canvas == nullptr) canvas = object->GetComponentInParent<engine::Canvas>(true);
    engine::RectTransform* rect = SelfRectTransform();
    if (canvas == nullptr || rect == nullptr) return;
    // Measured against the root canvas even when the control sits in a nested one, so that
    // controls under one root share a coordinate space.
    const engine::Canvas* root = canvas->RootCanvas();
    const auto corners = rect->GetWorldCorners();
    // Corners 0, 1 and 3 are enough for an upright rectangle. Local points (100, 200), (100, 260)
    // and (300, 200) give a width of 200, a height of 60 and the centre (200, 230).
    const engine::Vector3 bottomLeft = WorldToScreenToLocal(root, corners[0]);
    const engine::Vector3 topLeft = WorldToScreenToLocal(root, corners[1]);
    const engine::Vector3 bottomRight = WorldToScreenToLocal(root, corners[3]);
    const float width = bottomRight.x - bottomLeft.x;
    const float height = topLeft.y - bottomLeft.y;
    center = engine::Vector3(bottomLeft.x + width / 2.0f, bottomLeft.y + height / 2.0f, 0.0f);
    size = engine::Vector2(width, height);
    // A side under 10 units is only logged; center and size have been stored by then and stay in
    // use.
    if (width < 10.0f || height < 10.0f)
        engine::Log::Info("Get Size Error lossyScale:" + VectorText(object->GetTransform()->LossyScale()) +
                          ", Size:" + VectorText(size));
}

engine::Vector3 GuideCommandItem::WorldToScreenToLocal(const engine::Canvas* canvas, engine::Vector3 pos)
{
    if (canvas == nullptr) return {};
    const engine::Camera* camera = canvas->EventCamera();
    // The same camera serves both conversions, so the second one reads the screen point in the
    // view that produced it.
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, pos);
    engine::Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        canvas->GetGameObject()->GetRectTransform(), screen, camera, local);
    return engine::Vector3(local.x, local.y, 0.0f);
}
