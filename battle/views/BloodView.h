#pragma once

#include "battle/views/GameBornCtrl.h"
#include "core/entities/ViewBase.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"

namespace engine
{
class SpriteRenderer;
}

// A health bar: the hero's fill, a monster's fill, a power fill and a trailing fill, each 1 world
// unit wide when full.
class BloodView : public LumoFrameWork::ViewBase
{
public:
    // Base, then the four fills by their paths under the view ("Bg/BloodFg", ...).
    void Init() override;
    // Shows the hero's fill only for Role, the monster's only for Monster.
    void Active(GameBornCtrl::RoleType roleType);
    // The fill of that owner kind at progress (clamped to 0..1); the trailing fill follows.
    void UpdateBlood(GameBornCtrl::RoleType roleType, float progress);
    void UpdatePower(float progress);

    engine::SpriteRenderer* bloodFg() const { return m_BloodFg.Get(); }
    engine::SpriteRenderer* powerFg() const { return m_PowerFg.Get(); }
    engine::SpriteRenderer* bloodBg() const { return m_BloodBg.Get(); }
    engine::SpriteRenderer* tweenBg() const { return m_TweenBg.Get(); }

    // Progress drawn inside the bar: negative or not a number as 0, above 1 (an overheal) as 1.
    static float ClampProgress(float progress);
    // A fill's width (its drawn width in world units, 0 without a fill).
    static float FillWidth(const engine::SpriteRenderer* fill);
    static void SetFillWidth(engine::SpriteRenderer* fill, float width);

private:
    engine::Handle<engine::SpriteRenderer> m_BloodFg;
    engine::Handle<engine::SpriteRenderer> m_PowerFg;
    engine::Handle<engine::SpriteRenderer> m_BloodBg;
    engine::Handle<engine::SpriteRenderer> m_TweenBg;
    engine::TweenHandle m_TrailTween;
};
