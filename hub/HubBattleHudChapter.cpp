// HubBattleHud: the chapter (dungeon) battle layout, its header and the chapter page.
#include "hub/HubBattleHud.h"

#include "battle/chapters/BattleChapterInfo.h"
#include "battle/dungeonpanels/ChapterInfoPanel.h"
#include "battle/dungeonpanels/ChapterInfoPanelParam.h"
#include "battle/dungeonpanels/ChapterItem.h"
#include "battle/dungeonpanels/SpecialChapterInfoPanel.h"
#include "battle/dungeonpanels/SpecialChapterInfoPanelParam.h"
#include "battle/dungeons/TraitsInstanceChapterInfo.h"
#include "battle/stage/PlayStage.h"
#include "core/GameEnum.h"
#include "core/LocalizationExtensions.h"
#include "core/helpers/ToolsTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "platform/BuyPointMgr.h"
#include "platform/buypoints/BuyPointDungeonFail.h"
#include "player/UserMgr.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/MapTable.h"
#include "ui/panels/UIManager.h"
#include "ui/panels/UIViewBase.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"

#include <charconv>
#include <string>

namespace
{

// Gives an empty string for a chapter without a table row, so callers can join the result into a
// title without a check of their own.
std::string ChapterName(const BattleChapterInfo& info)
{
    return info.Table() != nullptr ? LocalizationExtensions::GetLocalizedString(info.Table()->Name)
                                   : std::string();
}

} // namespace

// Swaps the main-line parts for the dungeon layout and back. isStyle1 is applied even when
// isBattle is false, so one of the two header styles is switched on and the other off on each
// call.
void HubBattleHud::SetChapterBattle(bool isBattle, bool isStyle1)
{
    if (!m_Bound) return;
    SetActive(batting, isBattle);
    SetActive(battleChapter, isBattle);
    SetActive(battleChapterStyle1, isStyle1);
    SetActive(battleChapterStyle2, !isStyle1);
    SetActive(battleTaskView, !isBattle);
    SetActive(scrollViewMenuBtnGroup, !isBattle);
    SetActive(menuBg, !isBattle);
    // These two are components, not objects, so they are tested for null before their game object
    // is reached.
    if (MainTaskBtn != nullptr) MainTaskBtn->GetGameObject()->SetActive(!isBattle);
    if (mapLvTxt != nullptr) mapLvTxt->GetGameObject()->SetActive(!isBattle);
    SetActive(leftTop, !isBattle);
    SetActive(rightTop, !isBattle);
}

void HubBattleHud::OnChapterTimeChange(std::int32_t time)
{
    if (m_Bound) SetChapterBattleTime(time);
}

void HubBattleHud::OnToDayTimeRemainChange(std::int32_t time)
{
    if (m_Bound) RefreshChapterTodayRemainTime(time);
}

void HubBattleHud::RefreshChapterInfos()
{
    if (m_Bound) RefreshChapterItems(userMgr->ChapterInfos());
}

// Sends the current chapter to the header that suits it. The traits type has to be tested first:
// it is itself a BattleChapterInfo, so the later cast would match it too and print a wave count
// where a floor belongs.
void HubBattleHud::OnChapterInfoChange()
{
    if (!m_Bound) return;
    ChapterInfo* current = userMgr->CurChapterInfo();
    if (current == nullptr) return;
    if (auto* traits = dynamic_cast<TraitsInstanceChapterInfo*>(current))
    {
        // A traits run that was not opened from the list has no header record yet: follow the
        // current one instead of reading an unset record.
        if (traits != _specialChapterInfo) FollowSpecialChapterInfo(traits);
        RefreshSpecialChapterInfo();
        return;
    }
    const auto* info = dynamic_cast<const BattleChapterInfo*>(current);
    if (info == nullptr) return;
    const std::string title = ChapterName(*info) + "-" + info->CurSelectLevelName();
    // Both wave indexes count from zero, so each gets one added: index 2 with a maximum index of 9
    // reads "3/10".
    const std::string progress =
        std::to_string(info->CurWaveIndex() + 1) + "/" + std::to_string(info->MaxWaveIndex() + 1);
    SetChapterBattleInfo(title, progress, false);
}

// A null info is accepted: it detaches the handler, and RefreshSpecialChapterInfo then returns at
// once because no record is held.
void HubBattleHud::FollowSpecialChapterInfo(TraitsInstanceChapterInfo* info)
{
    _specialChapterInfo = info;
    // Assigning the connection drops the previous one, so the refresh is attached exactly once.
    m_SpecialChapterInfoChange =
        info != nullptr ? info->OnInfoChangeEvent.Connect([this] { RefreshSpecialChapterInfo(); })
                        : engine::Connection();
}

void HubBattleHud::RefreshSpecialChapterInfo()
{
    const TraitsInstanceChapterInfo* info = _specialChapterInfo;
    if (info == nullptr) return;
    if (m_Bound)
    {
        // A floor of 0 is shown as 1. The number travels as text because SetChapterBattleInfo
        // takes one string for both kinds of header and parses it back.
        const std::int32_t floor = info->CurHpFloor == 0 ? 1 : info->CurHpFloor;
        SetChapterBattleInfo(ChapterName(*info), std::to_string(floor), true);
    }
    // A maximum of 1 or less, zero included, shows a full bar instead of being used as the
    // divisor. Otherwise the bar gets the share of the floor's health that is left.
    const float progress =
        info->CurFloorMaxHp <= 1.0 ? 1.0f : static_cast<float>(info->CurHp / info->CurFloorMaxHp);
    if (m_Bound) RefreshChapterBossBlood(progress, {});
}

// Opens the panel for the tapped dungeon. The two kinds differ in what they leave behind: a traits
// dungeon becomes the followed header record and is not selected in the player data here, while
// the others are selected through userMgr.
void HubBattleHud::OnToChapterBtnClick(std::int32_t id)
{
    if (!m_Bound) return;
    ChapterInfo* info = userMgr->GetChapterInfo(id);
    if (info == nullptr) return;
    if (auto* traits = dynamic_cast<TraitsInstanceChapterInfo*>(info))
    {
        if (uiMgr != nullptr)
            uiMgr->OpenPanel<SpecialChapterInfoPanel>(std::make_shared<SpecialChapterInfoPanelParam>(traits));
        // Runs even without a UI manager, so the header matches the tapped dungeon whether or not
        // a panel could open.
        FollowSpecialChapterInfo(traits);
        RefreshSpecialChapterInfo();
        return;
    }
    auto param = std::make_shared<ChapterInfoPanelParam>(info);
    userMgr->SelectChapterInfo(info);
    if (uiMgr != nullptr) uiMgr->OpenPanel<ChapterInfoPanel>(std::move(param));
}

void HubBattleHud::OnRunAwayBtnClick()
{
    // The bound test comes first because playStage is known to be set only once the HUD is bound.
    if (!m_Bound || playStage->BState() != PlayStage::BattleState::Chapter) return;
    playStage->ChapterRunAway();
    // Tracked only for a run that was left: a press with no run fails nothing.
    const auto* cur = dynamic_cast<const BattleChapterInfo*>(userMgr->CurChapterInfo());
    if (cur == nullptr) return;
    // The run has already been left at this point, so the event carries the level values the
    // player data holds after ChapterRunAway.
    BuyPointMgr::Track(BuyPointType::dungeon_fail,
                       BuyPointDungeonFail(ChapterName(*cur), std::to_string(cur->CurMaxLevelId()),
                                           cur->CurSelectLevelName()));
}

// Writes the style 1 texts for both kinds of chapter and the style 2 texts only for a special one.
// For a special chapter lv must be a plain whole number; for the others it may be any text, such
// as "3/10".
void HubBattleHud::SetChapterBattleInfo(const std::string& title, const std::string& lv, bool special)
{
    if (chapterProgressTxt1 != nullptr) chapterProgressTxt1->SetText(lv);
    if (chapterTitleTxt1 != nullptr) chapterTitleTxt1->SetText(title);
    if (!special) return;
    std::int32_t floor = 0;
    const auto [end, error] = std::from_chars(lv.data(), lv.data() + lv.size(), floor);
    // Both tests are needed: from_chars reports success on "3/10" after reading the 3, and only
    // the end pointer shows that text was left over. The fallback therefore also overwrites a
    // partly parsed value.
    if (error != std::errc() || end != lv.data() + lv.size())
    {
        engine::Log::Failure("the floor \"" + lv + "\" is no whole number; the header keeps floor " +
                             std::to_string(lastSpecialChapterLv));
        floor = lastSpecialChapterLv;
    }
    MyText* floorTxt = chapterProgressTxt2;
    if (floorTxt != nullptr)
    {
        // The running count is stopped first, or two tweens would write different numbers into the
        // same text.
        m_FloorTweener.Kill();
        const std::int32_t from = lastSpecialChapterLv;
        // The getter and the setter outlive this call, so they share the running number on the
        // heap. Going from floor 3 to floor 5, the text counts up from 3 and ends on 5.
        auto shown = std::make_shared<std::int32_t>(from);
        m_FloorTweener = engine::To([shown] { return *shown; },
                                    [shown, floorTxt](int value)
                                    {
                                        *shown = value;
                                        floorTxt->SetText(std::to_string(value));
                                    },
                                    floor, 0.15f)
                             .SetTarget(floorTxt);
    }
    if (chapterTitleTxt2 != nullptr) chapterTitleTxt2->SetText(title);
    // Stored after the tween has taken its starting number, and also when there is no floor text,
    // so the next count begins at this floor.
    lastSpecialChapterLv = floor;
}

void HubBattleHud::SetChapterBattleTime(std::int32_t time)
{
    if (battleChapterTime != nullptr) battleChapterTime->SetText(Tools::GetTimeSecond(time));
}

// Moves the style 2 bar to progress, starting from the fill it has now because the getter reads
// the live bar. Without a bar, finish is called at once, so a caller waiting for it is not left
// hanging.
void HubBattleHud::RefreshChapterBossBlood(float progress, engine::Action<> finish)
{
    specialChapterBossBloodTweener.Kill(false);
    ChildImage* bar = chapterProgressFg2;
    if (bar == nullptr)
    {
        if (finish) finish();
        return;
    }
    specialChapterBossBloodTweener =
        engine::To([bar] { return bar->fillAmount(); }, [bar](float value) { bar->SetfillAmount(value); },
                   progress, 0.15f)
            .SetTarget(bar);
    if (finish) specialChapterBossBloodTweener.OnComplete(std::move(finish));
}

void HubBattleHud::RefreshChapterItems(const std::vector<std::unique_ptr<ChapterInfo>>& infos)
{
    // Infos and tiles are paired by position alone, so when the counts differ no tile is touched.
    if (infos.size() != chapterItems.size()) return;
    for (std::size_t i = 0; i < infos.size(); ++i)
    {
        const auto* info = dynamic_cast<const BattleChapterInfo*>(infos[i].get());
        ChapterItem* item = chapterItems[i];
        // A skipped entry leaves its tile with what it showed before; the tiles after it keep
        // their own positions.
        if (info == nullptr || item == nullptr || info->Table() == nullptr) continue;
        const MapTable& row = *info->Table();
        const std::string title = ChapterName(*info);
        std::shared_ptr<engine::Sprite> bg =
            m_View != nullptr ? m_View->GetSprite(info->BgResId(), GameEnum::AtlasType::Chapter) : nullptr;
        std::shared_ptr<engine::Sprite> reward =
            m_View != nullptr ? m_View->GetSprite(info->IconResId(), GameEnum::AtlasType::Icon) : nullptr;
        if (info->CanToChapterByAd())
        {
            // Shows the ad entries left, not those used: with DayAdsNum 5 and 2 watched today the
            // text is "3/5".
            const std::string cost =
                std::to_string(row.DayAdsNum - info->TodayAdCount()) + "/" + std::to_string(row.DayAdsNum);
            item->SetAdData(info->Id(), title, cost, std::move(bg), std::move(reward));
            continue;
        }
        const std::string cost = info->CurHaveCostCount() + "/" + std::to_string(row.DayRefreshNum);
        // The cost icon needs both the view and the chapter's cost art row; without either the
        // tile gets a null sprite and still shows its text.
        std::shared_ptr<engine::Sprite> costIcon =
            m_View != nullptr && info->ArtCostTable() != nullptr
                ? m_View->GetSprite(info->ArtCostTable()->IconId, GameEnum::AtlasType::Icon)
                : nullptr;
        item->SetData(info->Id(), title, cost, std::move(bg), std::move(reward), std::move(costIcon));
    }
}

void HubBattleHud::RefreshChapterTodayRemainTime(std::int32_t time)
{
    if (todayRemainTime != nullptr)
        todayRemainTime->SetText(LocalizationExtensions::GetLocalizedString(10915) +
                                 Tools::GetTimeHour(time));
}
