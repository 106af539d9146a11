/*
 * Draws a number on a UI canvas at the place where a battle-world point appears on screen. Either
 * Init collects the transform and text through TakeParts, and Show then fills in text, place,
 * order, size and colour. Sorting acts on a canvas on the view's own object, while the position
 * goes through the main camera and the UI manager's camera. Parts are kept as handles, so each use
 * checks that they still exist.
 */
#include "battle/views/NumberView.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/panels/UIManager.h"
#include "ui/text/MyText.h"

namespace
{
// Looked up on each call and not stored; only the view's own object is searched, so a parent
// canvas is never re-sorted by mistake.
engine::Canvas* OwnCanvas(const NumberView& view)
{
    return view.GetGameObject() != nullptr ? view.GetGameObject()->GetComponent<engine::Canvas>() : nullptr;
}
} // namespace

void NumberView::Init()
{
    ViewBase::Init();
    TakeParts();
}

// The manager supplies the UI camera used by SetPosition; the other Init leaves uiMgr as it was.
void NumberView::Init(LumoFrameWork::UIManager* manager)
{
    uiMgr = manager;
    TakeParts();
}

void NumberView::TakeParts()
{
    engine::GameObject* object = GetGameObject();
    m_RectTransform = engine::Handle<engine::Transform>(GetTransform());
    MyText* text = object != nullptr ? object->GetComponent<MyText>() : nullptr;
    // The view's own object is tried first, and the children are searched only when it has no
    // text.
    if (text == nullptr && object != nullptr) text = object->GetComponentInChildren<MyText>(true);
    m_NumberTxt = engine::Handle<MyText>(text);
}

engine::RectTransform* NumberView::rectTransform() const
{
    engine::Transform* trans = m_RectTransform.Get();
    return trans != nullptr ? trans->AsRectTransform() : nullptr;
}

engine::Vector3 NumberView::Position() const
{
    const engine::Transform* trans = m_RectTransform.Get();
    return trans != nullptr ? trans->Position() : ViewBase::Position();
}

// World → screen through the main camera, then onto the number's plane through the UI camera.
void NumberView::SetPosition(engine::Vector3 position)
{
    engine::RectTransform* rect = rectTransform();
    const engine::Camera* mainCamera = engine::Camera::Main();
    if (rect == nullptr || mainCamera == nullptr) return;
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(mainCamera, position);
    // Without a manager the conversion is given a null camera.
    const engine::Camera* uiCamera = uiMgr != nullptr ? uiMgr->GetCamera() : nullptr;
    engine::Vector3 world;
    // When the conversion fails, the number keeps its last position instead of jumping to an unset
    // point.
    if (engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, screen, uiCamera, world))
        rect->SetPosition(world);
}

void NumberView::SetOrderInLayer(int order)
{
    if (engine::Canvas* canvas = OwnCanvas(*this)) canvas->SetSortingOrder(order);
}

int NumberView::OrderInLayer() const
{
    const engine::Canvas* canvas = OwnCanvas(*this);
    return canvas != nullptr ? canvas->SortingOrder() : 0;
}

void NumberView::SetSortingLayer(GameEnum::SortingLayer layer)
{
    engine::Canvas* canvas = OwnCanvas(*this);
    if (canvas == nullptr) return;
    // Override sorting goes on before the layer is named, so the canvas sorts by its own values
    // and not by its parent's.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName(GameEnum::ToString(layer));
}

void NumberView::Show(const std::string& num, engine::Vector3 pos, int size, engine::Color color,
                      int showIndex)
{
    MyText* text = numberTxt();
    // Without a text nothing is changed, neither position nor order.
    if (text == nullptr) return;
    text->SetText(num);
    SetPosition(pos);
    SetOrderInLayer(showIndex);
    text->SetFontSize(static_cast<float>(size));
    text->SetColor(color);
}

void NumberView::SetParent(engine::Transform* trans)
{
    engine::Transform* self = m_RectTransform.Get();
    if (self == nullptr || trans == nullptr) return;
    self->SetParent(trans, true);
    // These resets follow the reparenting because that keeps the world placement, which would
    // leave an odd local scale and offset under the new parent.
    self->SetLocalScale(engine::Vector3::One());
    self->SetLocalPosition(engine::Vector3{});
}
