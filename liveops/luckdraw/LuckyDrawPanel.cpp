#include "liveops/luckdraw/LuckyDrawPanel.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/helpers/ToolsRandom.h"
#include "core/injection/Injector.h"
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
    if (view->CloseBtn != nullptr)
        m_CloseClick = view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { Close(nullptr); });
    if (view->AdBtn != nullptr)
        m_AdClick = view->AdBtn->OnClickNotify.Connect([this](UIButton*) { OnAdBtnClick(); });
    if (luckDrawMgr == nullptr)
    {
        engine::Log::Error("LuckyDrawPanel: no wheel manager; the screen shows nothing");
        return;
    }
    view->SetData(luckDrawMgr->ShowInfos);
    m_Change = luckDrawMgr->OnChangeEvent.Connect([this] { Refresh(); });
    Refresh();
}

void LuckyDrawPanel::Refresh()
{
    LuckyDrawPanelView* view = TypedView();
    if (view == nullptr || luckDrawMgr == nullptr) return;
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
    if (luckDrawMgr == nullptr || !luckDrawMgr->CanTurn()) return;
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
    if (luckDrawMgr == nullptr || view == nullptr) return;
    const std::int32_t index = luckDrawMgr->Turn();
    if (index < 0) return;
    ShownReward = luckDrawMgr->CurRewardInfo;
    const std::size_t segments = luckDrawMgr->ShowInfos.size();
    const float segment = segments > 0 ? 360.0f / static_cast<float>(segments) : 360.0f;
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
    if (luckDrawMgr != nullptr) luckDrawMgr->Take();
}

void LuckyDrawPanel::Dispose()
{
    m_Lifetime.Expire();
    m_Change.Disconnect();
    m_CloseClick.Disconnect();
    m_AdClick.Disconnect();
    CenterScaleOpenPanel::Dispose();
    luckDrawMgr = nullptr;
}
