/*
 * Draws a health bar as sprites whose width is the progress itself, so 1 is full and 0 is empty.
 * Init finds the sprites by path and must run before the other calls have anything to change.
 * UpdateBlood sets the fill at once and lets a trail sprite slide after it; a missing sprite is
 * skipped.
 */
#include "battle/views/BloodView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenShortcuts.h"

#include <cmath>

namespace
{
constexpr float TrailDuration = 0.35f;

engine::SpriteRenderer* FindFill(engine::Transform* root, std::string_view path)
{
    engine::Transform* fill = root != nullptr ? root->Find(path) : nullptr;
    return fill != nullptr && fill->GetGameObject() != nullptr
               ? fill->GetGameObject()->GetComponent<engine::SpriteRenderer>()
               : nullptr;
}

void ShowFill(engine::SpriteRenderer* fill, bool show)
{
    if (fill != nullptr && fill->GetGameObject() != nullptr) fill->GetGameObject()->SetActive(show);
}
} // namespace

// An overheal (hp above its maximum) or a bad ratio must not draw outside the bar.
float BloodView::ClampProgress(float progress)
{
    if (std::isnan(progress) || progress < 0.0f) return 0.0f;
    return progress > 1.0f ? 1.0f : progress;
}

void BloodView::Init()
{
    ViewBase::Init();
    m_BloodFg = engine::Handle<engine::SpriteRenderer>(FindFill(GetTransform(), "Bg/BloodFg"));
    m_PowerFg = engine::Handle<engine::SpriteRenderer>(FindFill(GetTransform(), "Bg/PowerFg"));
    m_BloodBg = engine::Handle<engine::SpriteRenderer>(FindFill(GetTransform(), "Bg/BloodBg"));
    m_TweenBg = engine::Handle<engine::SpriteRenderer>(FindFill(GetTransform(), "Bg/TweenBg"));
}

// Role shows BloodFg and Monster shows BloodBg; the other is hidden, and any further type hides
// both.
void BloodView::Active(GameBornCtrl::RoleType roleType)
{
    ShowFill(bloodFg(), roleType == GameBornCtrl::RoleType::Role);
    ShowFill(bloodBg(), roleType == GameBornCtrl::RoleType::Monster);
}

void BloodView::UpdateBlood(GameBornCtrl::RoleType roleType, float progress)
{
    progress = ClampProgress(progress);
    // From 1.0 to 0.4 the fill jumps to 0.4, while the trail takes 0.35 seconds to get there.
    SetFillWidth(roleType == GameBornCtrl::RoleType::Monster ? bloodBg() : bloodFg(), progress);
    engine::SpriteRenderer* trail = tweenBg();
    if (trail == nullptr) return;
    // A new change restarts the trail from wherever it is.
    m_TrailTween.Kill();
    // The tween reads and writes through a handle, so a trail destroyed midway reads as width 0
    // and is not written.
    engine::Handle<engine::SpriteRenderer> target(trail);
    m_TrailTween =
        engine::To([target] { return FillWidth(target.Get()); },
                   [target](float width) { SetFillWidth(target.Get(), width); }, progress, TrailDuration);
    m_TrailTween.SetTarget(trail).SetOwner(this);
}

void BloodView::UpdatePower(float progress)
{
    SetFillWidth(powerFg(), ClampProgress(progress));
}

float BloodView::FillWidth(const engine::SpriteRenderer* fill)
{
    return fill != nullptr ? fill->Size().x : 0.0f;
}

// The fills are sized sprites: the width changes, the height stays.
void BloodView::SetFillWidth(engine::SpriteRenderer* fill, float width)
{
    if (fill == nullptr) return;
    // The sprite leaves Simple mode first, so that the size set next decides its width.
    if (fill->DrawMode() == engine::SpriteDrawMode::Simple) fill->SetDrawMode(engine::SpriteDrawMode::Sliced);
    fill->SetSize(engine::Vector2{width, fill->Size().y});
}
