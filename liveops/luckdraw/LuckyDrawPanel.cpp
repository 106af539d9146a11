/*
 * Connects the wheel's view to LuckDrawMgr. Init wires the buttons and the manager's change event,
 * and each change runs Refresh, which rewrites the view from the manager's state. A click on the
 * spin button goes to PlayTurn directly or through a rewarded ad; PlayTurn lets the manager choose
 * the segment first and only then animates towards it. OnTurnFinish shows the reward kept from
 * that moment. m_Started gates these steps, so Init must succeed before any of them has an effect.
 */
#include "liveops/luckdraw/LuckyDrawPanel.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/helpers/ToolsRandom.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "liveops/luckdraw/LuckDrawMgr.h"
#include "liveops/luckdraw/LuckyDrawPanelView.h"
#include "startup/audio/AudioMgr.h"
#include "ui/widgets/buttons/UIButton.h"

#include <string>
#include <vector>

namespace
{
constexpr std::int32_t MinutesTextId = 10976;
constexpr std::int32_t TurnsLeftTextId = 10929;
} // namespace

void LuckyDrawPanel::InjectMembers(Injection::Injector& injector)
{
    CenterScaleOpenPanel::InjectMembers(injector);
    injector.Member(luckDrawMgr);
}

LuckyDrawPanelView* LuckyDrawPanel::TypedView() const
{
    return dynamic_cast<LuckyDrawPanelView*>(LiveView());
}

void LuckyDrawPanel::Init()
{
    CenterScaleOpenPanel::Init();
    LuckyDrawPanelView* view = TypedView();
    if (view == nullptr)
    {
        engine::Log::Error("LuckyDrawPanel: its view is not a LuckyDrawPanelView");
        return;
    }
    // Another Init replaces every handler of the one before.
    m_Connections.clear();
    // The handlers below and Refresh use luckDrawMgr without a null check; this result is what
    // allows that.
    m_Started = Injection::HasRequiredServices("LuckyDrawPanel", {{"LuckDrawMgr", luckDrawMgr}});
    if (!m_Started) return;
    if (view->CloseBtn != nullptr)
        m_Connections.push_back(view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { Close(nullptr); }));
    if (view->AdBtn != nullptr)
        m_Connections.push_back(view->AdBtn->OnClickNotify.Connect([this](UIButton*) { OnAdBtnClick(); }));
    view->SetData(luckDrawMgr->ShowInfos);
    m_Connections.push_back(luckDrawMgr->OnChangeEvent.Connect([this] { Refresh(); }));
    Refresh();
}

void LuckyDrawPanel::Open(Param param, engine::Action<> callBack)
{
    CenterScaleOpenPanel::Open(std::move(param), std::move(callBack));
    // Not started: Init has said why; the screen goes again.
    if (!m_Started) Close(nullptr);
}

void LuckyDrawPanel::Refresh()
{
    LuckyDrawPanelView* view = TypedView();
    if (view == nullptr || !m_Started) return;
    // Rounds up to whole minutes, so a wait never reads 0 while seconds remain: 61 seconds gives
    // 120 / 60 = 2, and 1 second gives 1.
    const std::int32_t minutes = (luckDrawMgr->NextCanTurnRemainTime + 59) / 60;
    const std::string waitText =
        std::to_string(minutes) + LocalizationExtensions::GetLocalizedString(MinutesTextId);
    const std::string countText =
        LocalizationExtensions::GetLocalizedString(TurnsLeftTextId) +
        std::to_string(luckDrawMgr->LuckyDrawLimit() - luckDrawMgr->TodayTurnCount());
    view->ShowInfo(luckDrawMgr->CanTurn(), waitText, countText, luckDrawMgr->TodayTurnCount() != 0);
}

void LuckyDrawPanel::OnAdBtnClick()
{
    // No ad is asked for a spin that could not be made.
    if (!m_Started || !luckDrawMgr->CanTurn()) return;
    // The day's first spin skips the ad, matching the needAd flag that Refresh passes as false
    // while the count is 0.
    if (luckDrawMgr->TodayTurnCount() == 0)
    {
        PlayTurn();
        return;
    }
    PlayRewardAd("转盘", "转盘奖励",
                 [self = m_Lifetime.Watch(this)](bool success)
                 {
                     if (success && self) self->PlayTurn();
                 });
}

void LuckyDrawPanel::PlayTurn()
{
    LuckyDrawPanelView* view = TypedView();
    if (!m_Started || view == nullptr) return;
    // A negative index means no spin, so neither sound nor wheel starts. This also covers an ad
    // that ends after the state has changed.
    const std::int32_t index = luckDrawMgr->Turn();
    if (index < 0) return;
    // Kept here because the wheel takes seconds to stop and OnTurnFinish needs the reward then.
    ShownReward = luckDrawMgr->CurRewardInfo;
    const std::size_t segments = luckDrawMgr->ShowInfos.size();
    const float segment = segments > 0 ? 360.0f / static_cast<float>(segments) : 360.0f;
    // Jitter is below half a segment, so the stop stays inside the chosen one. With 8 segments of
    // 45 degrees, index 2 has its middle at 112.5 and lands between 95.625 and 129.375, within 90
    // to 135.
    const float jitter = Tools::RandomFloat(-Jitter * segment, Jitter * segment, false);
    if (audioMgr != nullptr) audioMgr->Play(TurnAudioId, true, TurnAudioVolume, {}, true);
    view->Turn((static_cast<float>(index) + 0.5f) * segment + jitter,
               [self = m_Lifetime.Watch(this)]
               {
                   if (self) self->OnTurnFinish();
               });
}

void LuckyDrawPanel::OnTurnFinish()
{
    if (audioMgr != nullptr) audioMgr->Stop(TurnAudioId);
    // Already credited by the spin: the common reward screen shows what it paid, and the manager
    // forgets it.
    if (ShownReward) HandeCommonRewardPanel(std::vector<RewardInfo>{*ShownReward}, {});
    if (m_Started) luckDrawMgr->Take();
}

void LuckyDrawPanel::Dispose()
{
    // Expired first, so that an ad answer or a wheel end arriving later finds no panel to call.
    m_Lifetime.Expire();
    m_Connections.clear();
    m_Started = false;
    CenterScaleOpenPanel::Dispose();
}
