#pragma once

#include "core/GameEnum.h"
#include "core/world/HotBehaviour.h"
#include "engine/core/Action.h"
#include "engine/tween/TweenHandle.h"

#include <array>
#include <memory>
#include <string>

namespace engine
{
class Image;
class SkeletonGraphic;
class Sprite;
} // namespace engine

class MyText;
class RewardInfo;
class UIButton;

// The reward cell every reward list shows: a quality frame, an icon, an amount, an optional
// description, a looping quality effect and a pop-in. Its parts are found by child name when
// created; any of them may be missing.
class RewardItem : public LumoFrameWork::HotBehaviour
{
public:
    static constexpr float PopSeconds = 0.3f;

    engine::Image* bg = nullptr;
    engine::Image* icon = nullptr;
    MyText* numTxt = nullptr;
    MyText* desTxt = nullptr;
    engine::TweenHandle tweener;
    // The effect of each quality, by GameEnum::QualityType (nullptr when its child is missing).
    std::array<engine::SkeletonGraphic*, 8> SkeletonGraphics{};
    engine::SkeletonGraphic* purple = nullptr;
    engine::SkeletonGraphic* orange = nullptr;
    engine::SkeletonGraphic* gold = nullptr;
    engine::SkeletonGraphic* red = nullptr;
    engine::SkeletonGraphic* white = nullptr;
    GameEnum::QualityType qualityType = GameEnum::QualityType::None;
    UIButton* btn = nullptr;
    engine::SkeletonGraphic* curSkeletonGraphic = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Shows the cell with frame bg (kept when null), icon, and the amount: gems as the whole
    // number, anything else in the short big-number form, prefixed by "X" when numShowX. An
    // empty des keeps the previous description.
    void SetData(std::shared_ptr<engine::Sprite> bg, std::shared_ptr<engine::Sprite> icon,
                 GameEnum::QualityType qualityType, GameEnum::RewardType rewardType, double num,
                 bool numShowX, const std::string& des);
    // A tap on the cell shows the reward tip of info (which must outlive the cell's use).
    void SetData(RewardInfo* info);
    // Scale one or zero.
    void Active(bool active);
    // Pops the cell in after delay seconds. The pop is built once; later calls restart it with
    // the new delay and keep the finish of the first.
    void Tweener(float delay, engine::Action<> finish);
    // Ends the pop at once, without its callbacks.
    void StopTweener();
    // Scales every effect child to zero.
    void DisShowEf();

private:
    void PlayQualityEffect();
    void OnTap(UIButton* button);

    RewardInfo* m_TipInfo = nullptr;
};
