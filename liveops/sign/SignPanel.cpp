/*
 * Draws the sign-in days onto the view's cells and turns a tap on a cell into a signing. Init
 * checks the view and the services, sets m_Started and connects the handlers; refreshing and
 * signing do nothing until that flag is set. A tap travels from the view's signal through Sign to
 * SignMgr, whose change event redraws the cells before Sign goes on to tracking and the gem
 * flight. The screen keeps no copy of the days: each refresh reads them from SignMgr again.
 */
#include "liveops/sign/SignPanel.h"

#include "core/GameEnum.h"
#include "core/LocalizationExtensions.h"
#include "core/assets/IResLoader.h"
#include "core/events/EventManager.h"
#include "core/helpers/GameHelperFormat.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "liveops/sign/SignInfo.h"
#include "liveops/sign/SignItem.h"
#include "liveops/sign/SignMgr.h"
#include "liveops/sign/SignPanelView.h"
#include "platform/BuyPointMgr.h"
#include "player/RewardInfo.h"
#include "player/UserMgr.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/SignTable.h"
#include "tables/TableManager.h"
#include "tables/rules/GameHelperKeys.h"
#include "ui/widgets/buttons/UIButton.h"

#include <string>
#include <vector>

void SignPanel::InjectMembers(Injection::Injector& injector)
{
    CenterScaleOpenPanel::InjectMembers(injector);
    injector.Member(signMgr);
    injector.Member(buyPointMgr);
    injector.Member(tableManager);
}

// Null when there is no live view or it is of another type. Init and RefreshView ask again at each
// call instead of keeping the pointer.
SignPanelView* SignPanel::TypedView() const
{
    return dynamic_cast<SignPanelView*>(LiveView());
}

void SignPanel::Init()
{
    CenterScaleOpenPanel::Init();
    SignPanelView* view = TypedView();
    if (view == nullptr)
    {
        engine::Log::Error("SignPanel: its view is not a SignPanelView");
        return;
    }
    // Another Init replaces every handler of the one before.
    m_Connections.clear();
    // The old handlers are already gone here, so a failed check leaves the screen unwired. The
    // tracking service is not in the list because Sign tests for it itself.
    m_Started =
        Injection::HasRequiredServices("SignPanel", {{"SignMgr", signMgr}, {"TableManager", tableManager}});
    if (!m_Started) return;
    if (view->CloseBtn != nullptr)
        m_Connections.push_back(view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { Close(nullptr); }));
    m_Connections.push_back(signMgr->OnChangeEvent.Connect([this] { RefreshView(); }));
    m_Connections.push_back(
        view->OnSignItemClick.Connect([this](engine::Vector3 position, std::int32_t id, std::int32_t rewardId)
                                      { Sign(position, id, rewardId); }));
    // The change event reports later changes only, so the present state has to be drawn once by
    // hand.
    RefreshView();
}

void SignPanel::Open(Param param, engine::Action<> callBack)
{
    CenterScaleOpenPanel::Open(std::move(param), std::move(callBack));
    // Not started: Init has said why; the screen goes again.
    if (!m_Started) Close(nullptr);
}

void SignPanel::RefreshView()
{
    SignPanelView* view = TypedView();
    if (view == nullptr || !m_Started) return;
    const auto& days = signMgr->AllSignInfos();
    // Days and cells are paired by position alone, and the loop indexes Items without a check.
    // With 7 days and 6 cells nothing is drawn, rather than a calendar with a day missing.
    if (days.empty() || days.size() != view->Items.size()) return;
    for (std::size_t i = 0; i < days.size(); ++i)
    {
        const SignInfo& day = *days[i];
        SignItem* cell = view->Items[i];
        // A gem day shows its amount, another day the translated description of its row.
        const std::string rewardText =
            day.isGem ? GameHelper::ToIntString(day.Table->RewardNum)
                      : LocalizationExtensions::GetLocalizedString(day.Table->Description);
        // The first hero day with an art row takes the view's one figure; later hero days find the
        // flag set and show their sprite alone.
        if (day.isHero && !view->heroSpineAsked && day.ArtSignRewardTable != nullptr)
            LoadHeroSpine(*view, day.ArtSignRewardTable->ResourceId, cell->reward);
        // Stays empty for a day without an art row; the cell still gets its title, state and
        // reward text.
        std::shared_ptr<engine::Sprite> sprite;
        if (day.ArtSignRewardTable != nullptr)
            sprite = view->GetSprite(day.ArtSignRewardTable->IconId, GameEnum::AtlasType::Icon);
        cell->SetData(day.Id(), LocalizationExtensions::GetLocalizedString(day.Table->Title), day.CanSign,
                      day.Signed(), day.Table->RewardId, rewardText, std::move(sprite));
    }
}

void SignPanel::LoadHeroSpine(SignPanelView& view, std::int32_t resourceId, engine::Transform* parent)
{
    // Leaves before the flag is set, so a later refresh tries again once the loader and the parent
    // are there.
    if (loader == nullptr || parent == nullptr) return;
    // Set before the load starts: a refresh that comes while it is still running must not start a
    // second one.
    view.heroSpineAsked = true;
    // The load may end after the view or the cell is gone. The callback holds handles that can be
    // tested then, and does not capture the panel.
    const engine::Handle<SignPanelView> viewHandle(&view);
    const engine::Handle<engine::Transform> parentHandle(parent);
    const std::string key =
        GameHelper::GetUISpineKey(GameEnum::SpineArtType::UI_Heros, "UI_" + std::to_string(resourceId));
    loader->LoadAsync<engine::TemplateAsset>(
        key,
        [viewHandle, parentHandle](std::shared_ptr<engine::TemplateAsset> asset)
        {
            SignPanelView* liveView = viewHandle.Get();
            engine::Transform* liveParent = parentHandle.Get();
            if (liveView == nullptr) return;
            // A figure that is already in place wins, so two are never stacked on the cell.
            if (!asset || liveParent == nullptr || liveView->heroSpine) return;
            engine::GameObject* figure = engine::Instantiate(*asset, liveParent->GetGameObject());
            if (figure == nullptr) return;
            figure->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
            liveView->heroSpine = figure;
        },
        false, [key] { engine::Log::Failure("the hero figure " + key + " could not be loaded"); });
}

void SignPanel::Sign(engine::Vector3 position, std::int32_t id, std::int32_t rewardId)
{
    if (!m_Started) return;
    // Nothing is tracked, shown or flown for a day that was not signed now: a refused sign
    // granted nothing.
    if (!signMgr->Sign(id)) return;
    const SignInfo* day = signMgr->GetInfo(id);
    if (day == nullptr) return;
    const std::int32_t count = day->Table->RewardNum;
    if (buyPointMgr != nullptr)
    {
        // Tracking counts days from 1: id 101 is sent as 1 and id 107 as 7. The red dot keys count
        // from 0 instead.
        buyPointMgr->DailySignUp(id - 100, std::to_string(rewardId) + "," + GameHelper::ToString(count));
        // A gem day is reported a second time, as an asset gained, with the same count.
        if (day->isGem)
        {
            RewardInfo line(rewardId, tableManager);
            line.SetCount(count);
            buyPointMgr->AssetGet("签到", std::vector<RewardInfo>{line});
        }
    }
    // The reward is already credited; the hub's gem fly-in shows it.
    if (day->isGem) LumoFrameWork::EventManager::AddGemsEvent.BroadCastEvent(5, position, true);
}

void SignPanel::Dispose()
{
    // The handlers go first, so neither SignMgr nor the view can call into the panel while the
    // base takes it down. Clearing the flag turns a direct call to RefreshView or Sign into a
    // no-op.
    m_Connections.clear();
    m_Started = false;
    CenterScaleOpenPanel::Dispose();
}
