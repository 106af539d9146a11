/*
 * Runs the blessing screen between BlessingMgr, which holds the data, and BlessingPanelView, which
 * draws it. InitFinish checks both, connects their signals and fills the view for the first time;
 * after that the manager's change events trigger the redraws. A click on a row plays a rewarded
 * ad, and a fully watched ad is passed to TakeByAd. m_Started records whether the setup succeeded,
 * and Open closes the panel again when it did not. Dispose undoes the connections and the lifetime
 * handle.
 */
#include "screens/blessing/BlessingPanel.h"

#include "core/LocalizationExtensions.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "engine/core/Log.h"
#include "player/BlessingInfo.h"
#include "player/BlessingMgr.h"
#include "screens/blessing/BlessingPanelParam.h"
#include "screens/blessing/BlessingPanelView.h"
#include "tables/rows/AdsLvUpTable.h"
#include "tables/rules/GameHelperFormulas.h"
#include "ui/panels/UIManager.h"
#include "ui/widgets/buttons/UIButton.h"

#include <typeinfo>

namespace
{
// GetShowStrByType's percent display.
constexpr std::int32_t PercentShowType = 2;

std::string BonusText(std::int32_t textId, double percent)
{
    return LocalizationExtensions::GetLocalizedString(textId) + " <color=green>+" +
           GameHelper::GetShowStrByType(PercentShowType, percent) + "</color>";
}
} // namespace

// Registers the view type and makes the panel's name known, so callers need just this one call.
void BlessingPanel::Register()
{
    BlessingPanelView::Register();
    (void)LumoFrameWork::UIManager::NameOf<BlessingPanel>();
}

void BlessingPanel::InjectMembers(Injection::Injector& injector)
{
    CenterScaleOpenPanel::InjectMembers(injector);
    injector.Member(blessingMgr);
}

BlessingPanelView* BlessingPanel::TypedView() const
{
    // Gives null when the live view has another type, which InitFinish tests for.
    return dynamic_cast<BlessingPanelView*>(LiveView());
}

bool BlessingPanel::UsableParam(const Param& param)
{
    if (param == nullptr) return false;
    const PanelParamBase& given = *param;
    // A plain PanelParamBase passes by exact type, while a different class derived from it is
    // refused unless it is a BlessingPanelParam.
    return typeid(given) == typeid(PanelParamBase) ||
           dynamic_cast<const BlessingPanelParam*>(&given) != nullptr;
}

void BlessingPanel::InitFinish()
{
    CenterScaleOpenPanel::InitFinish();
    view = TypedView();
    if (view == nullptr)
    {
        engine::Log::Error("BlessingPanel: its view is not a BlessingPanelView");
        // Leaving here skips the service check that sets m_Started.
        return;
    }
    m_Started = Injection::HasRequiredServices("BlessingPanel", {{"BlessingMgr", blessingMgr}});
    if (!m_Started) return;
    std::vector<engine::Connection>& c = m_Connections;
    if (view->CloseBtn != nullptr)
        c.push_back(view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { OnCloseBtnClick(); }));
    c.push_back(view->OnBlessItemClickEvent.Connect([this](std::int32_t id) { OnBlessItemClick(id); }));
    c.push_back(blessingMgr->OnChangeEvent.Connect([this] { RefreshInfos(); }));
    // The events report later changes only, so the first contents are drawn by hand here and again
    // for the ad totals below.
    RefreshInfos();
    c.push_back(blessingMgr->OnTotalAdChangeEvent.Connect([this] { RefreshTotalAds(); }));
    RefreshTotalAds();
}

void BlessingPanel::Open(Param param, engine::Action<> callBack)
{
    const bool usable = UsableParam(param);
    CenterScaleOpenPanel::Open(param, std::move(callBack));
    // Not started: InitFinish has said why; the screen goes again.
    if (!m_Started)
    {
        Close(nullptr);
        return;
    }
    if (usable) return;
    engine::Log::Failure("BlessingPanel was opened without a BlessingPanelParam; it closes again");
    Close(nullptr);
}

void BlessingPanel::Refresh(Param param)
{
    // Checked before the base call, because param is moved from there.
    const bool usable = UsableParam(param);
    CenterScaleOpenPanel::Refresh(std::move(param));
    if (usable) return;
    engine::Log::Failure("BlessingPanel was refreshed without a BlessingPanelParam; it closes");
    Close(nullptr);
}

void BlessingPanel::RefreshInfos()
{
    if (view == nullptr) return;
    view->RefreshBlessInfos(blessingMgr->BlessingInfos());
}

void BlessingPanel::RefreshTotalAds()
{
    if (view == nullptr) return;
    const AdsLvUpTable* tier = blessingMgr->CurAdsLvUpTable();
    // Without a current tier the view keeps the ad figures it last showed.
    if (tier == nullptr) return;
    // Value2Percent goes with AtkTextId and Value1Percent with HpTextId, so the order runs against
    // the numbering.
    view->RefreshAdInfo(tier->Lv, blessingMgr->CurAdsCount, tier->NeedAdsNum,
                        BonusText(AtkTextId, tier->Value2Percent), BonusText(HpTextId, tier->Value1Percent));
}

// The ids are fixed here, so a new blessing needs its own case to get a name for the ad call.
std::string BlessingPanel::GetIdName(std::int32_t id)
{
    switch (id)
    {
    case 1001:
        return "财神祝福";
    case 1002:
        return "战神祝福";
    case 1003:
        return "神之沙漏";
    default:
        return "";
    }
}

void BlessingPanel::OnBlessItemClick(std::int32_t id)
{
    const BlessingInfo* info = blessingMgr->GetInfo(id);
    // Used up today (its button is grey), or no such blessing: no ad.
    if (info == nullptr || !info->CanAd()) return;
    // The panel may be disposed while the ad is running, so the callback holds a watched handle
    // instead of this.
    const engine::Handle<BlessingPanel> self = m_Lifetime.Watch(this);
    PlayRewardAd(AdPage, GetIdName(id),
                 [self, id](bool watched)
                 {
                     BlessingPanel* panel = self.Get();
                     // An ad that was not watched to its reward, or a panel that is gone, grants
                     // nothing.
                     if (!watched || panel == nullptr) return;
                     panel->blessingMgr->TakeByAd(id);
                 });
}

void BlessingPanel::OnCloseBtnClick()
{
    Close(nullptr);
}

void BlessingPanel::Dispose()
{
    // Signals are cut and the handle expired before the base class tears down, so neither the
    // manager nor a late ad callback reaches a half-disposed panel.
    m_Connections.clear();
    m_Lifetime.Expire();
    m_Started = false;
    CenterScaleOpenPanel::Dispose();
    // Cleared last; RefreshInfos and RefreshTotalAds return early on a null view.
    view = nullptr;
}
