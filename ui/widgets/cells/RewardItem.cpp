/*
 * Fills a reward cell, pops it in by scale and plays the effect of its quality. A list calls the
 * long SetData first and Tweener after it: SetData puts the cell at full scale and stores the
 * quality, Tweener shrinks it to zero and starts the pop, and the start of the pop calls
 * PlayQualityEffect, which reads the stored quality. Taps take a separate path, from the button
 * through OnTap to the reward tip event, and need the SetData that takes a RewardInfo. Visibility
 * is by scale here, except for the description, which is switched active or inactive.
 */
#include "ui/widgets/cells/RewardItem.h"

#include "core/events/EventManager.h"
#include "core/helpers/GameHelperFormat.h"
#include "core/helpers/GameMathFormat.h"
#include "core/helpers/ToolsNotify.h"
#include "core/view/GameHelperView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/SkeletonGraphic.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/TrackEntry.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <cstddef>
#include <utility>

namespace
{
// A missing child and a child without a T both give nullptr, which is why the users of these parts
// check them.
template <class T> T* PartAt(const engine::GameObject* root, const char* path)
{
    const engine::GameObject* child = root->Find(path);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}
} // namespace

void RewardItem::Awake()
{
    const engine::GameObject* root = GetGameObject();
    icon = PartAt<engine::Image>(root, "RewardIcon");
    numTxt = PartAt<MyText>(root, "NumTxt");
    desTxt = PartAt<MyText>(root, "DesTxt");
    bg = PartAt<engine::Image>(root, "Bg");
    btn = root->GetComponent<UIButton>();
    white = PartAt<engine::SkeletonGraphic>(root, "white");
    orange = PartAt<engine::SkeletonGraphic>(root, "orange");
    purple = PartAt<engine::SkeletonGraphic>(root, "purple");
    gold = PartAt<engine::SkeletonGraphic>(root, "gold");
    red = PartAt<engine::SkeletonGraphic>(root, "red");
    // Purple and orange are crossed on purpose: the authored effects carry each other's names.
    SkeletonGraphics = {white, white, white, white, orange, purple, gold, red};
    // The effects are shown and hidden by scale from here on, so each must be active once; one
    // left inactive would stay invisible at scale one. DisShowEf then hides them all.
    for (engine::SkeletonGraphic* effect : {white, orange, purple, gold, red})
        if (effect != nullptr) effect->GetGameObject()->SetActive(true);
    DisShowEf();
    // One handler for the cell's life: SetData(info) only changes which reward it shows, so a
    // recycled cell never shows the tips of its earlier rewards.
    if (btn != nullptr) btn->OnClickNotify.Add(engine::Action<UIButton*>(this, &RewardItem::OnTap));
}

void RewardItem::OnDestroy()
{
    // The pop is built with auto-kill off, so it does not go away by itself when it finishes, and
    // it would otherwise go on acting on a destroyed cell.
    tweener.Kill();
}

void RewardItem::DisShowEf()
{
    for (engine::SkeletonGraphic* effect : {white, orange, purple, gold, red})
        if (effect != nullptr) GameHelper::Show(effect->GetGameObject(), false);
}

// Can be called again on a recycled cell. The effect of the earlier reward is hidden at once,
// while the new one waits for the pop, so a cell filled without Tweener shows no effect. The
// reward behind the tap is untouched and has to be set by the other overload.
void RewardItem::SetData(std::shared_ptr<engine::Sprite> bgSprite, std::shared_ptr<engine::Sprite> iconSprite,
                         GameEnum::QualityType quality, GameEnum::RewardType rewardType, double num,
                         bool numShowX, const std::string& des)
{
    Active(true);
    DisShowEf();
    qualityType = quality;
    if (bg != nullptr && bgSprite) bg->SetSprite(std::move(bgSprite));
    // Unlike the frame, a null icon is passed on, so the picture of an earlier reward is not kept.
    if (icon != nullptr) icon->SetSprite(std::move(iconSprite));
    if (numTxt != nullptr)
    {
        const std::string amount = rewardType == GameEnum::RewardType::Gems
                                       ? GameHelper::ToString(num)
                                       : GameMath::GetDoubleString(num, true);
        // With numShowX, an amount of 25 reads "X25", otherwise "25".
        numTxt->SetText(numShowX ? "X" + amount : amount);
    }
    if (desTxt != nullptr)
    {
        if (!des.empty()) desTxt->SetText(des);
        // The description is optional: a cell without one shows no empty line for it.
        desTxt->GetGameObject()->SetActive(!desTxt->Text().empty());
    }
}

void RewardItem::SetData(RewardInfo* info)
{
    // Only the pointer is stored; nullptr makes taps do nothing.
    m_TipInfo = info;
}

void RewardItem::OnTap(UIButton* button)
{
    (void)button;
    if (m_TipInfo == nullptr || icon == nullptr) return;
    // Read at the moment of the tap, so the tip appears where the icon is now, even if the list
    // has scrolled.
    const engine::Vector3 position = icon->GetGameObject()->GetTransform()->Position();
    LumoFrameWork::EventManager::RewardTipEvent.BroadCastEvent(engine::Vector2{position.x, position.y},
                                                               m_TipInfo);
}

void RewardItem::Active(bool active)
{
    GameHelper::Show(GetGameObject(), active);
}

void RewardItem::Tweener(float delay, engine::Action<> finish)
{
    engine::Transform* self = GetGameObject()->GetTransform();
    // Scale zero hides the cell during the delay and is the value the pop grows from. It is set
    // before the branch because a restarted pop needs it as well.
    self->SetLocalScale(engine::Vector3::Zero());
    if (tweener)
    {
        tweener.Restart(true, delay);
        return;
    }
    // Auto-kill is off so that the finished tween stays valid and the branch above can restart it.
    // OnPlay rather than a direct call makes the quality effect begin with the pop, after the
    // delay.
    tweener = engine::DoScale(self, 1.0f, PopSeconds)
                  .SetEase(engine::Ease::InOutBack)
                  .SetDelay(delay)
                  .SetAutoKill(false)
                  .SetOwner(this)
                  .OnPlay(engine::Action<>(this, &RewardItem::PlayQualityEffect));
    if (finish) tweener.OnComplete(std::move(finish));
}

void RewardItem::StopTweener()
{
    // The tween is completed and not killed, so a later Tweener still restarts it.
    if (tweener) tweener.Complete(false);
}

void RewardItem::PlayQualityEffect()
{
    if (curSkeletonGraphic != nullptr) GameHelper::Show(curSkeletonGraphic->GetGameObject(), false);
    // The quality is the index itself: 5 picks the purple child, and 2 the white one. A value
    // outside 0 to 7 gives no effect, and so does a quality whose child is missing.
    const auto index = static_cast<std::size_t>(qualityType);
    curSkeletonGraphic = index < SkeletonGraphics.size() ? SkeletonGraphics[index] : nullptr;
    if (curSkeletonGraphic == nullptr) return;
    GameHelper::Show(curSkeletonGraphic->GetGameObject(), true);
    engine::AnimationState* state = curSkeletonGraphic->GetAnimationState();
    if (state == nullptr) return;
    state->SetTimeScale(1.0f);
    // The effect runs in two steps on track 0: "flashing" once, then "display" in a loop, started
    // by the completion handler below. If "flashing" cannot be set, the handler is not added and
    // the loop does not start.
    const engine::TrackEntryResult flashing = state->SetAnimation(0, "flashing", false);
    if (!flashing) return;
    // The handler may run after the graphic is gone, so it holds a handle and asks it again
    // instead of keeping the raw pointer.
    const engine::Handle<engine::SkeletonGraphic> effect(curSkeletonGraphic);
    flashing->OnComplete.Add(
        [effect](engine::TrackEntry*)
        {
            if (const engine::SkeletonGraphic* shown = effect.Get())
                if (engine::AnimationState* s = shown->GetAnimationState())
                    s->SetAnimation(0, "display", true);
        });
}
