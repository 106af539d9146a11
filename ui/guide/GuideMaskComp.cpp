/*
 * Shows one tutorial step as a dimmed screen with a hole over the target, a hand and a speech
 * bubble. SetTarget measures the target in the overlay's space, shares the step with the raycast
 * filter, then sets up the hole and the bubble. Follow repeats the measurement and moves
 * everything along when the target has shifted. The hole shrinks through tweens on the mask's
 * material, and when they end, or at once for a dialog-only step, the handlers waiting in
 * MaskCullFinishEvent run once.
 */
#include "ui/guide/GuideMaskComp.h"

#include "core/GlobalEnum.h"
#include "core/view/ToolsTween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Image.h"
#include "ui/guide/GuideCanvasRaycastFilter.h"
#include "ui/guide/GuideData.h"
#include "ui/guide/GuideMaskImage.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{

using Decorator = LumoFrameWork::GlobalEnum::DecoratorType;
using Shape = LumoFrameWork::GlobalEnum::GuideMaskShapeType;

// Gives null both for a missing object and for a missing component, so a template may leave parts
// out and the users of each part check for it.
template <class T> T* Part(engine::GameObject* root, std::string_view path)
{
    engine::GameObject* object = root->Find(path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

void Show(engine::GameObject* object, bool show)
{
    if (object != nullptr) object->SetActive(show);
}

} // namespace

void GuideMaskComp::Awake()
{
    engine::GameObject* root = GetGameObject();
    mask = Part<engine::Image>(root, "Panel/Mask");
    if (mask == nullptr)
    {
        engine::Log::Error("GuideMaskComp: 新手引导遮罩材质初始化失败！ (" + root->Path() +
                           " has no image at Panel/Mask)");
    }
    else
    {
        // The overlay awakes before its children: a GuideMaskImage makes its own material now,
        // so the tweens move the material it draws with. A plain image gets a hole material.
        if (auto* holeImage = dynamic_cast<GuideMaskImage*>(mask))
            holeImage->EnsureOwnMaterial();
        else if (!mask->GetMaterial())
            mask->SetMaterial(
                std::make_shared<engine::Material>(std::string(GuideMaskImage::ShaderName), "GuideMask"));
        // Read after the mask has been given its material, since the tweens write to whatever is
        // held here. Without a mask image it stays empty, and SetMask and Follow skip the hole.
        maskMat = mask->GetMaterial();
    }
    if (engine::GameObject* handObject = root->Find("Panel/Hand"))
    {
        hand = handObject->GetTransform();
        // Hidden until SetMask shows it for a step that has a target to point at.
        handObject->SetActive(false);
    }
    dialog = root->Find("Panel/Dialog");
    dialogText = Part<MyText>(root, "Panel/Dialog/DialogTex");
    dialogBg = Part<engine::Image>(root, "Panel/Dialog/DialogBg");
    nextBtn = Part<UIButton>(root, "Panel/Dialog/NextBtn");
    guideCanvasRaycastFilter = root->GetComponent<GuideCanvasRaycastFilter>();
}

bool GuideMaskComp::MeasureTarget(const GuideData& data, engine::Vector3& center, engine::Vector2& size) const
{
    const engine::RectTransform* target = data.UITarget();
    // Steps on a sprite or a skeleton have no control, so they keep the centre and size they were
    // built with.
    if (target == nullptr) return false;
    const engine::GameObject* object = target->GetGameObject();
    const engine::Canvas* canvas = object->GetComponent<engine::Canvas>();
    // A canvas on the target itself wins over one further up. In either case its root canvas
    // supplies the camera for the screen conversion.
    if (canvas == nullptr) canvas = object->GetComponentInParent<engine::Canvas>(true);
    const engine::Canvas* own = GetGameObject()->GetComponent<engine::Canvas>();
    if (own == nullptr) own = GetGameObject()->GetComponentInParent<engine::Canvas>(true);
    const engine::Canvas* from = canvas != nullptr ? canvas->RootCanvas() : nullptr;
    const engine::Canvas* to = own != nullptr ? own->RootCanvas() : nullptr;
    const engine::RectTransform* space = to != nullptr ? to->GetGameObject()->GetRectTransform() : nullptr;
    if (from == nullptr || space == nullptr) return false;
    // Through the screen: a target on a canvas scaled unlike the overlay's gets its hole where it
    // shows, and only its part on the screen is pointed at.
    const auto corners = target->GetWorldCorners();
    const engine::Vector2 a =
        engine::RectTransformUtility::WorldToScreenPoint(from->EventCamera(), corners[0]);
    const engine::Vector2 b =
        engine::RectTransformUtility::WorldToScreenPoint(from->EventCamera(), corners[2]);
    // Two opposite corners are enough for the box, but a flipped target can swap them, hence the
    // sorting on each axis.
    float x0 = std::min(a.x, b.x);
    float x1 = std::max(a.x, b.x);
    float y0 = std::min(a.y, b.y);
    float y1 = std::max(a.y, b.y);
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const float cx0 = std::max(x0, 0.0f);
    const float cx1 = std::min(x1, width);
    const float cy0 = std::max(y0, 0.0f);
    const float cy1 = std::min(y1, height);
    // The box is cut to the screen only if part of it shows. On a 1080-wide screen a target from
    // -100 to 200 becomes 0 to 200; one from 1200 to 1400 would give 1200 to 1080, so it keeps its
    // own bounds and the hole lies off screen.
    if (width > 0.0f && height > 0.0f && cx1 > cx0 && cy1 > cy0)
    {
        x0 = cx0;
        x1 = cx1;
        y0 = cy0;
        y1 = cy1;
    }
    engine::Vector2 low;
    engine::Vector2 high;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(space, {x0, y0}, to->EventCamera(), low);
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(space, {x1, y1}, to->EventCamera(),
                                                                     high);
    // Both points are now in the overlay root's local space, so size and centre come out in its
    // units and not in pixels.
    size = engine::Vector2(std::fabs(high.x - low.x), std::fabs(high.y - low.y));
    center = engine::Vector3((low.x + high.x) / 2.0f, (low.y + high.y) / 2.0f, 0.0f);
    return true;
}

void GuideMaskComp::SetTarget(const std::shared_ptr<GuideData>& data)
{
    if (!data) return;
    engine::Vector3 center;
    engine::Vector2 size;
    // Measured before the step is handed on, because the filter and SetMask both use the centre
    // and the hole size that Place writes.
    if (MeasureTarget(*data, center, size)) data->Place(center, size.x, size.y);
    m_Shown = data;
    if (guideCanvasRaycastFilter != nullptr) guideCanvasRaycastFilter->m_GuideData = data;
    SetMask(*data);
    SetDialog(*data);
}

void GuideMaskComp::Follow()
{
    if (!m_Shown || m_Shown->DecoratorType == static_cast<int>(Decorator::OnlyDialog)) return;
    engine::Vector3 now;
    engine::Vector2 size;
    if (!MeasureTarget(*m_Shown, now, size)) return;
    const engine::Vector3 was = m_Shown->CenterPos();
    // All four values must stay within half a unit for the target to count as still. Without this
    // slack, tiny differences would restart the tweens again and again and keep putting off their
    // finish.
    constexpr float Still = 0.5f;
    if (std::fabs(now.x - was.x) < Still && std::fabs(now.y - was.y) < Still &&
        std::fabs(size.x - m_Shown->CurWidth()) < Still && std::fabs(size.y - m_Shown->CurHeight()) < Still)
        return;
    // The target moved or grew (its screen still opening, its list scrolling): the hole, the hand
    // and the bubble go with it, the hole closing onto it from where it is.
    auto moved = std::make_shared<GuideData>(*m_Shown);
    // The move is written to a copy, so a holder of the earlier step sees no change under it; the
    // filter must then be given the new one.
    moved->Place(now, size.x, size.y);
    m_Shown = moved;
    if (guideCanvasRaycastFilter != nullptr) guideCanvasRaycastFilter->m_GuideData = moved;
    if (!maskMat) return;
    const engine::Vector3 center = moved->CenterPos();
    maskMat->SetVector("_Center", engine::Vector4(center.x, center.y, 0.0f, 0.0f));
    PlaceHand(*moved);
    if (dialog != nullptr && dialog->ActiveSelf()) PlaceDialog(*moved);
    // Killing the old tweens also drops their finish callback. The new tween carries it again, so
    // handlers still waiting are called when the hole settles at the new place.
    KillHoleTweens();
    if (moved->GuideMaskShapeType == static_cast<int>(Shape::Rect))
    {
        // Starts from the value the hole has now and not from the screen width, so a hole in
        // mid-shrink does not jump open again.
        m_WidthTween = TweenProperty("_RectW", maskMat->GetFloat("_RectW"), moved->Rect.x * hwOffset);
        m_HeightTween = TweenProperty("_RectH", maskMat->GetFloat("_RectH"), moved->Rect.y * hwOffset)
                            .OnComplete(engine::Action<>(this, &GuideMaskComp::DisPatchMaskCullFinishEvent));
    }
    else
    {
        m_WidthTween = TweenProperty("_Radius", maskMat->GetFloat("_Radius"), moved->Rect.x * radioOffet)
                           .OnComplete(engine::Action<>(this, &GuideMaskComp::DisPatchMaskCullFinishEvent));
    }
    if (mask != nullptr) mask->SetVerticesDirty();
}

void GuideMaskComp::PlaceHand(const GuideData& data)
{
    if (hand == nullptr) return;
    const engine::Vector3 center = data.CenterPos();
    // Lowered from the centre by a share of the target's height: with a handOffset of 0.5, a
    // target 200 high centred at y = 100 puts the hand at y = 0.
    hand->SetLocalPosition(engine::Vector3(center.x, center.y - data.CurHeight() * handOffset, 0.0f));
}

void GuideMaskComp::KillHoleTweens()
{
    // A step shown before the last one finished shrinking must not hear that one finish.
    m_WidthTween.Kill();
    m_HeightTween.Kill();
    m_WidthTween = {};
    m_HeightTween = {};
}

engine::TweenHandle GuideMaskComp::TweenProperty(const char* property, float from, float to)
{
    // The lambdas outlive this call, so they share ownership of the material, hold the image by
    // handle and copy the property name. A tween still running after the image is destroyed writes
    // to the material and skips the redraw.
    std::shared_ptr<engine::Material> material = maskMat;
    engine::Handle<engine::Image> image(mask);
    const std::string name = property;
    return engine::To([material, name] { return material->GetFloat(name); },
                      [material, name, image](float value)
                      {
                          material->SetFloat(name, value);
                          if (engine::Image* shown = image.Get()) shown->SetVerticesDirty();
                      },
                      to, tweenerTime)
        .SetTarget(this)
        .From(from);
}

void GuideMaskComp::SetMask(GuideData& data)
{
    KillHoleTweens();
    if (!maskMat) return;
    const engine::Vector3 center = data.CenterPos();
    if (data.DecoratorType == static_cast<int>(Decorator::OnlyDialog))
    {
        // A dialog-only step has no target, so the hole is moved far off screen and the mask
        // covers everything. No tween starts here; SetDialog reports the finish instead.
        maskMat->SetVector("_Center", engine::Vector4(-5000.0f, -5000.0f, 0.0f, 0.0f));
        if (mask != nullptr) mask->SetVerticesDirty();
        return;
    }
    if (hand != nullptr)
    {
        hand->GetGameObject()->SetActive(true);
        PlaceHand(data);
    }
    // The filter holds the same object when SetTarget has passed it on, so the edge width written
    // here reaches it too.
    data.BlurOffset = maskMat->GetFloat("_BlurRate");
    maskMat->SetVector("_Center", engine::Vector4(center.x, center.y, 0.0f, 0.0f));
    const float screenWidth = static_cast<float>(engine::Screen::Width());
    if (data.GuideMaskShapeType == static_cast<int>(Shape::Rect))
    {
        maskMat->SetFloat("_toggle", 0.0f);
        // Both sides of the rectangle start at the screen's width, so the hole closes in from wide
        // open down to the target's size times hwOffset.
        m_WidthTween = TweenProperty("_RectW", screenWidth, data.Rect.x * hwOffset);
        // The finish callback hangs on one of the two tweens, which run for the same time; on
        // both, it would be raised twice for each step.
        m_HeightTween = TweenProperty("_RectH", screenWidth, data.Rect.y * hwOffset)
                            .OnComplete(engine::Action<>(this, &GuideMaskComp::DisPatchMaskCullFinishEvent));
    }
    else
    {
        maskMat->SetFloat("_toggle", 1.0f);
        m_WidthTween = TweenProperty("_Radius", screenWidth, data.Rect.x * radioOffet)
                           .OnComplete(engine::Action<>(this, &GuideMaskComp::DisPatchMaskCullFinishEvent));
    }
    if (mask != nullptr) mask->SetVerticesDirty();
}

void GuideMaskComp::DisPatchMaskCullFinishEvent()
{
    // Emptied before the calls, so a handler that opens the next step keeps what it adds.
    const engine::HandlerList<> handlers = MaskCullFinishEvent.Handlers();
    MaskCullFinishEvent.Clear();
    handlers.Invoke();
}

void GuideMaskComp::SetDialog(GuideData& data)
{
    const int decorator = data.DecoratorType;
    if (dialog == nullptr)
    {
        // Without a bubble a dialog-only step has nothing that would unblock the input.
        if (decorator == static_cast<int>(Decorator::OnlyDialog)) DisPatchMaskCullFinishEvent();
        return;
    }
    // Hidden first for every step, so a button left over from a dialog-only step does not stay up
    // beside a target.
    if (nextBtn != nullptr) Show(nextBtn->GetGameObject(), false);
    if (decorator == static_cast<int>(Decorator::OnlyDialog))
    {
        if (hand != nullptr) Show(hand->GetGameObject(), false);
        if (nextBtn != nullptr) Show(nextBtn->GetGameObject(), true);
        // No hole shrinks for this step, so the wait for the mask is ended here and not by a
        // tween.
        DisPatchMaskCullFinishEvent();
    }
    else if (decorator == static_cast<int>(Decorator::OnlyMask))
    {
        Show(dialog, false);
        return;
    }
    Show(dialog, true);
    PlaceDialog(data);
    if (dialogText == nullptr) return;
    // The previous step's text may still be typing; two tweens on one label would overwrite each
    // other.
    m_TextTween.Kill();
    dialogText->SetText("");
    m_TextTween =
        Tools::DOText(dialogText, data.DialogTxt, tweenerTime, {}, {}, true, engine::ScrambleMode::None);
}

// Needs a dialog, which both callers check for. It runs again while the target moves, so it sets
// the position from scratch and leaves the text alone.
void GuideMaskComp::PlaceDialog(const GuideData& data)
{
    const int decorator = data.DecoratorType;
    engine::Transform* bubble = dialog->GetTransform();
    bubble->SetLocalPosition(engine::Vector3::Zero());
    const engine::Vector3 center = data.CenterPos();
    if (dialogBg != nullptr)
        dialogBg->GetTransform()->SetLocalScale(
            engine::Vector3(center.x < 0.0f ? -1.0f : 1.0f, center.y < 0.0f ? 1.0f : -1.0f, 1.0f));
    if (decorator == static_cast<int>(Decorator::OnlyDialog))
        bubble->SetLocalPosition(engine::Vector3::Zero());
    else
    {
        // The bubble keeps clear of its target (and of the hand over it), however small the
        // target is next to the bubble: a bubble over the target hides it and its caption.
        const engine::RectTransform* rect = dialog->GetRectTransform();
        const float bubbleHalf = rect != nullptr ? rect->Rect().height / 2.0f : 0.0f;
        // The least distance between the two centres that leaves dialogGap free. For a target 100
        // high, a bubble 300 high and a gap of 20 it is 50 + 150 + 20 = 220; with a dialogYOffset
        // of 1.5 the other candidate is 150, so 220 is used.
        const float clear = data.CurHeight() / 2.0f + bubbleHalf + dialogGap;
        const float offset = std::max(data.CurHeight() * dialogYOffset, clear);
        // A target in the upper half gets the bubble below it, and one in the lower half or
        // exactly in the middle gets it above. With an offset of 220, a centre at 400 puts the
        // bubble at 180.
        float y = center.y > 0.0f ? center.y - offset : center.y + offset;
        // On the screen, however far out the target is.
        const engine::Transform* parent = bubble->Parent();
        const engine::RectTransform* screen =
            parent != nullptr ? parent->GetGameObject()->GetRectTransform() : nullptr;
        const float room = screen != nullptr ? screen->Rect().height / 2.0f - bubbleHalf : 0.0f;
        // With a parent 1920 high and a bubble 300 high the limit is 960 - 150 = 810 either way.
        // The check also keeps std::clamp valid, since a bubble taller than its parent would make
        // the lower bound exceed the upper one.
        if (room > 0.0f) y = std::clamp(y, -room, room);
        bubble->SetLocalPosition(engine::Vector3(0.0f, y, 0.0f));
    }
}
