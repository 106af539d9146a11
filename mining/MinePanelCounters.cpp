/*
 * Writes prop counts, ad allowances and balances into the mining view's labels and buttons, runs
 * rewarded ads and shows what a dig paid. The refreshers look up the view on each call and quietly
 * do nothing without one; those that read the manager also wait for m_Started, while the
 * countdown, coins and gems come in as arguments. An ad button leads through PlayAd to the manager
 * once the ad has succeeded. OnAddReward goes from reward row to icon and board cell, then sends a
 * fly-up or a coin or gem event, and last the tip.
 */
#include "mining/MinePanel.h"

#include "core/events/EventManager.h"
#include "core/helpers/GameHelperFormat.h"
#include "core/helpers/GameMathFormat.h"
#include "core/helpers/ToolsTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "mining/DiggerMgr.h"
#include "mining/MinePanelView.h"
#include "player/UserMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/RewardTable.h"
#include "ui/fly/UIFloatItemsCtl.h"
#include "ui/text/MyText.h"
#include "ui/tips/ItemTips.h"
#include "ui/widgets/buttons/UIButton.h"

#include <cmath>
#include <string>

// The counters, the ad buttons, the header and the reward fly-ups of the mining screen.

namespace
{

void SetText(MyText* text, const std::string& value)
{
    if (text != nullptr) text->SetText(value);
}

void SetActive(engine::Component* part, bool active)
{
    // Compares with the part's own flag first, so a refresh that changes nothing does not switch
    // the object again.
    if (part != nullptr && part->GetGameObject()->ActiveSelf() != active)
        part->GetGameObject()->SetActive(active);
}

// Values of RewardTable::Type. They share a switch in OnAddReward with the panel's tool and stone
// types (18 to 21), so they must stay different from those.
constexpr std::int32_t CoinType = 1;
constexpr std::int32_t GemType = 6;

} // namespace

// Leaves out the hoe countdown, coins, gems and level; those need their own calls.
void MinePanel::RefreshUI()
{
    RefreshMineUI();
    RefreshHoeUI();
    RefreshDrillUI();
    RefreshBombUI();
    RefreshHoeAdBtn();
    RefershDrillAdBtn();
    RefreshBombAdBtn();
}

void MinePanel::RefreshMineUI()
{
    MinePanelView* view = TypedView();
    // m_Started must be tested before diggerMgr is used: Init sets it once the required services
    // are there, and until then the pointer may be null.
    if (view == nullptr || !m_Started) return;
    SetText(view->stoneNumTxt, GameHelper::ToIntString(diggerMgr->GetPropCount(StoneType)));
}

void MinePanel::RefreshHoeUI()
{
    MinePanelView* view = TypedView();
    if (view == nullptr || !m_Started) return;
    // Read once for both labels, so they cannot disagree: 7 hoes of 20 give "7" and "7/20".
    const double count = diggerMgr->GetPropCount(HoeType);
    SetText(view->shoveTxt, GameHelper::ToIntString(count));
    SetText(view->shoveNumTxt,
            GameHelper::ToIntString(count) + "/" + GameHelper::ToIntString(diggerMgr->GetHoeMaxCount()));
}

void MinePanel::RefreshHoeCDUI(std::int32_t seconds)
{
    MinePanelView* view = TypedView();
    if (view == nullptr || view->shoveTimeTxt == nullptr) return;
    // Zero or less hides the label and leaves its old text in place, unseen.
    const bool show = seconds > 0;
    SetActive(view->shoveTimeTxt, show);
    if (show) view->shoveTimeTxt->SetText(Tools::GetTimeHour(seconds));
}

void MinePanel::RefreshDrillUI()
{
    MinePanelView* view = TypedView();
    if (view == nullptr || !m_Started) return;
    SetText(view->drillTxt, GameHelper::ToIntString(diggerMgr->GetPropCount(DrillType)));
}

void MinePanel::RefreshBombUI()
{
    MinePanelView* view = TypedView();
    if (view == nullptr || !m_Started) return;
    SetText(view->bombTxt, GameHelper::ToIntString(diggerMgr->GetPropCount(BombType)));
}

// The count and the ad button take turns: with props left the count shows, with none the button
// does. With 0 props, 5 ads allowed and 2 used, the button appears with "3/5" beside it. Used-up
// ads do not hide the button; PlayAd checks that at the tap.
void MinePanel::RefreshAdBtn(std::int32_t type, engine::Component* adBtn, engine::Component* countTxt,
                             engine::Component* adsTxt, engine::Component* rewardTxt)
{
    if (!m_Started) return;
    const bool show = diggerMgr->GetPropCount(type) <= 0.0;
    const std::int32_t used = diggerMgr->GetAdCount(type);
    const std::int32_t allowed = diggerMgr->GetAdTotalCount(type);
    SetActive(adBtn, show);
    SetActive(countTxt, !show);
    // The cast gives null both for an absent part and for one that is not a MyText, so one test
    // covers both.
    if (auto* left = dynamic_cast<MyText*>(adsTxt))
    {
        SetActive(left, show);
        left->SetText(GameHelper::ToIntString(allowed - used) + "/" + GameHelper::ToIntString(allowed));
    }
    if (auto* reward = dynamic_cast<MyText*>(rewardTxt))
    {
        SetActive(reward, show);
        reward->SetText("x" + GameHelper::ToIntString(diggerMgr->GetRewardAdNum(type)));
    }
}

void MinePanel::RefreshHoeAdBtn()
{
    if (MinePanelView* view = TypedView())
        RefreshAdBtn(HoeType, view->hoeAdBtn, view->shoveTxt, view->adsHoeTxt, view->hoeAdRewardNumTxt);
}

void MinePanel::RefershDrillAdBtn()
{
    if (MinePanelView* view = TypedView())
        RefreshAdBtn(DrillType, view->drillAdBtn, view->drillTxt, view->adsDrillTxt,
                     view->drillAdRewardNumTxt);
}

void MinePanel::RefreshBombAdBtn()
{
    if (MinePanelView* view = TypedView())
        RefreshAdBtn(BombType, view->bombAdBtn, view->bombTxt, view->adsBombTxt, view->bombAdRewardNumTxt);
}

void MinePanel::RefreshCoin(double value)
{
    if (MinePanelView* view = TypedView()) SetText(view->coinNum, GameMath::GetDoubleString(value));
}

void MinePanel::RefreshGem(double value)
{
    // Rounded down, so 12.9 shows as 12 and a part of a gem is never shown as a whole one.
    if (MinePanelView* view = TypedView())
        SetText(view->diamondNum, GameHelper::ToIntString(std::floor(value)));
}

void MinePanel::RefreshLv()
{
    MinePanelView* view = TypedView();
    if (view == nullptr || !m_Started) return;
    SetText(view->expNum, "LV" + std::to_string(_userMgr->UserLv));
}

// ---- ads ----

void MinePanel::PlayAd(std::int32_t type, const char* tag)
{
    if (!m_Started || !diggerMgr->GetAdsStatus(type)) return;
    // The ad may end after the panel is gone, so the callback holds a watched handle instead of a
    // bare this.
    engine::Handle<MinePanel> self = m_Lifetime.Watch(this);
    PlayRewardAd("挖矿", tag,
                 [self, type](bool success)
                 {
                     MinePanel* panel = self.Get();
                     // A failed ad uses nothing up. The type was copied at the tap, so a tool
                     // chosen during the ad does not change which one is paid.
                     if (success && panel != nullptr && panel->m_Started)
                         panel->diggerMgr->DiggerUseTodayAd(type);
                 });
}

void MinePanel::OnAdHoeBtnClick()
{
    PlayAd(HoeType, "锄头");
}

void MinePanel::OnAdDrillBtnClick()
{
    PlayAd(DrillType, "钻头");
}

void MinePanel::OnAdBombBtnClick()
{
    PlayAd(BombType, "炸弹");
}

// ---- rewards ----

float MinePanel::ArcHeight()
{
    // Tools::RandomFloat(0.1, 0.3)'s steps, from the presentation's own generator.
    return static_cast<float>(m_PresentationRandom->Range(100, 300)) / 1000.0f;
}

void MinePanel::FlyTo(UIFloatItemsCtl* pool, std::int32_t count, engine::Vector3 start,
                      const engine::Transform* target, bool isTop)
{
    // Without a pool or a target there is no fly-up, and no arc height is drawn from the
    // generator.
    if (pool == nullptr || target == nullptr) return;
    // Shows only: the dig credited the goods already.
    pool->FloatTo(count, start, target->Position(), FlySeconds, {}, isTop, ArcHeight(), false);
}

void MinePanel::OnAddReward(std::int32_t row, std::int32_t column, std::int32_t rewardId,
                            std::int32_t rewardNum, bool isTop)
{
    MinePanelView* view = TypedView();
    if (view == nullptr || !m_Started) return;
    const RewardTable* reward = nullptr;
    // The first row with the id wins. An unknown id leaves type and icon at 0, so neither a fly-up
    // nor a tip appears.
    for (const RewardTable* candidate : allRewardTables)
        if (candidate->Id == rewardId)
        {
            reward = candidate;
            break;
        }
    const std::int32_t type = reward != nullptr ? reward->Type : 0;
    const ArtResourceTable* art =
        reward != nullptr ? tableManager->GetTableById<ArtResourceTable>(reward->ResId) : nullptr;
    const std::int32_t icon = art != nullptr ? art->IconId : 0;
    const CubeItem* widget = view->CubeAt(row, column);
    // The cell's place is the start for the fly-up and the tip, so a position off the board ends
    // the call before anything is shown.
    if (widget == nullptr) return;
    const engine::Vector3 start = widget->GetTransform()->Position();
    std::int32_t produce = 0;
    switch (type)
    {
    case CoinType:
        LumoFrameWork::EventManager::AddCoinsEvent.BroadCastEvent(rewardNum, start, true);
        break;
    case GemType:
        LumoFrameWork::EventManager::AddGemsEvent.BroadCastEvent(rewardNum, start, true);
        break;
    case StoneType:
        // The tip gets this amount, cut to a whole number (12.7 becomes 12), next to rewardNum.
        // The fly-up still uses rewardNum, and the other types leave produce at 0.
        produce = static_cast<std::int32_t>(std::trunc(diggerMgr->GetProduceCount(StoneType, rewardNum)));
        FlyTo(view->floatItemCtlStone, rewardNum, start, view->stoneIcon, isTop);
        break;
    case HoeType:
        FlyTo(view->floatItemCtlHoe, rewardNum, start, view->shovelIcon, isTop);
        break;
    case DrillType:
        FlyTo(view->floatItemCtlDrill, rewardNum, start, view->drillImg, isTop);
        break;
    case BombType:
        FlyTo(view->floatItemCtlBomb, rewardNum, start, view->bombImg, isTop);
        break;
    default:
        // Crystal, random equipment and the rest: the dig credited them. A random box was drawn
        // there and comes here as the item it gave (as itself when it gave nothing).
        break;
    }
    if (icon > 0 && view->itemTips != nullptr)
        view->itemTips->ShowTips(view->GetSprite(icon, GameEnum::AtlasType::Icon), rewardNum, produce, start);
}
