/*
 * Finds the wheel screen's parts by path and draws what it is told, holding no game state beyond
 * the running tween. Init must come first, since it fills the pointers and the segment list that
 * SetData, ShowInfo and Turn work on. A part that is null is skipped, so an incomplete template
 * still shows the rest. Turn reads the wheel's present angle, then tweens its z rotation to the
 * requested one and reports the end through a callback.
 */
#include "liveops/luckdraw/LuckyDrawPanelView.h"

#include "core/GameEnum.h"
#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "liveops/luckdraw/LuckyDrawItem.h"
#include "player/RewardInfo.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <cmath>

namespace
{
void SetShown(engine::Component* part, bool shown)
{
    if (part != nullptr) part->GetGameObject()->SetActive(shown);
}
} // namespace

void LuckyDrawPanelView::Register()
{
    engine::ComponentRegistry::Register<LuckyDrawPanelView>(
        "LuckyDrawPanelView", [](LuckyDrawPanelView& view, const engine::TemplateSettings& s,
                                 engine::TemplateRefs&) { ApplyViewSettings(view, s); });
}

void LuckyDrawPanelView::Init()
{
    UIViewBase::Init();
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "Panel/CloseBtn", CloseBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/NoTurnBtn", NoTurnBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/NoTurnBtn/NextTurnTimeTxt", NextTurnTimeTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/Bg", Bg);
    GameHelper::GetILRComponentAtPath(root, "Panel/TodayRemainTurnCountTxt", TodayRemainTurnCountTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/AdBtn", AdBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/AdBtn/AdLabel", AdLabel);
    GameHelper::GetILRComponentAtPath(root, "Panel/AdBtn/AdIcon", AdIcon);
    GameHelper::GetILRComponentAtPath(root, "Panel/AdBtn/CanTurnLabel", CanTurnLabel);
    // The order of this list decides which reward each segment gets, so it has to match the order
    // of the infos passed to SetData.
    items = GameHelper::GetILRComponentsInChildren<LuckyDrawItem>(root, false);
}

void LuckyDrawPanelView::SetData(const std::vector<RewardInfo>& infos)
{
    if (infos.empty() || infos.size() != items.size()) return;
    for (std::size_t i = 0; i < infos.size(); ++i)
        items[i]->SetData(GetSprite(infos[i].Icon, GameEnum::AtlasType::Icon), infos[i].Count);
}

void LuckyDrawPanelView::ShowInfo(bool canTurn, const std::string& waitText, const std::string& countText,
                                  bool needAd)
{
    // Exactly one of the two buttons is shown. The labels set further down sit under AdBtn, so
    // they are seen only while a spin is possible.
    SetShown(NoTurnBtn, !canTurn);
    SetShown(AdBtn, canTurn);
    if (NextTurnTimeTxt != nullptr) NextTurnTimeTxt->SetText(waitText);
    if (TodayRemainTurnCountTxt != nullptr) TodayRemainTurnCountTxt->SetText(countText);
    SetShown(AdLabel, needAd);
    SetShown(AdIcon, needAd);
    SetShown(CanTurnLabel, !needAd);
}

float LuckyDrawPanelView::WheelAngle() const
{
    if (Bg == nullptr) return 0.0f;
    // fmod keeps the sign of its input, hence the correction on return: -30 becomes 330, while 750
    // becomes 30.
    const float z = std::fmod(Bg->GetTransform()->LocalEulerAngles().z, 360.0f);
    return z < 0.0f ? z + 360.0f : z;
}

bool LuckyDrawPanelView::Turning() const
{
    return m_Turn.IsActive();
}

void LuckyDrawPanelView::Turn(float angle, engine::Action<> finish)
{
    // With no wheel to animate, finish runs at once inside this call, so the caller's closing
    // steps still happen.
    if (Bg == nullptr)
    {
        if (finish) finish();
        return;
    }
    engine::Transform* wheel = Bg->GetTransform();
    const float start = WheelAngle();
    // Starts from the normalised angle, so the travel stays bounded. From 100 to a target of 20
    // the end value is 20 - 3960 = -3940, which is 20 again after eleven whole turns, and the
    // wheel travels 4040 degrees downwards.
    m_Turn = engine::To([start] { return start; },
                        [wheel](float step) {
                            wheel->SetLocalEulerAngles({0.0f, 0.0f, step});
                        },
                        angle - ExtraDegrees, TurnSeconds);
    m_Turn.SetOwner(this)
        .SetEase(engine::Ease::InOutCirc)
        .OnComplete(
            [finish]
            {
                if (finish) finish();
            });
}
