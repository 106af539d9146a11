/*
 * Fills a dungeon's entry panel from the chapter info in its param and connects its two buttons.
 * Init casts the live view once and keeps it in _view, which the later calls rely on. Open and
 * Refresh each let the base go first and then meet in ShowInfo, which stores Info and writes the
 * icons and texts. EntryInfo hands that same pointer on as the base type, so it follows the last
 * param shown.
 */
#include "battle/dungeonpanels/SpecialChapterInfoPanel.h"

#include "battle/dungeonpanels/SpecialChapterInfoPanelParam.h"
#include "battle/dungeonpanels/SpecialChapterInfoPanelView.h"
#include "battle/dungeons/TraitsInstanceChapterInfo.h"
#include "core/GameMath.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "player/UserMgr.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/MapTable.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <string>

void SpecialChapterInfoPanel::Init()
{
    DungeonEntryPanel::Init();
    // The cast gives null for a missing view as well as for one of another class; ShowInfo tests
    // _view again, so the panel can still be opened then, without content.
    _view = dynamic_cast<SpecialChapterInfoPanelView*>(LiveView());
    if (_view == nullptr)
    {
        engine::Log::Error("SpecialChapterInfoPanel: its view is not a SpecialChapterInfoPanelView");
        return;
    }
    // Without the player or the stage there is no run to start: its buttons stay unwired.
    if (!WireEntry("SpecialChapterInfoPanel")) return;
    if (_view->CloseBtn != nullptr)
        m_Connections.push_back(
            _view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { Close(nullptr); }));
    if (_view->ToBtn != nullptr)
        m_Connections.push_back(_view->ToBtn->OnClickNotify.Connect([this](UIButton*) { OnToBtnClick(); }));
}

void SpecialChapterInfoPanel::Open(Param param, engine::Action<> callBack)
{
    DungeonEntryPanel::Open(param, std::move(callBack));
    ShowInfo(param);
}

void SpecialChapterInfoPanel::Refresh(Param param)
{
    DungeonEntryPanel::Refresh(param);
    ShowInfo(param);
}

void SpecialChapterInfoPanel::ShowInfo(const Param& param)
{
    // A param of another type changes nothing, so the stage shown before stays. One of the right
    // type replaces Info even with null, and then the texts on screen are left as they are.
    auto typed = std::dynamic_pointer_cast<SpecialChapterInfoPanelParam>(param);
    if (!typed) return;
    Info = typed->Info;
    if (Info == nullptr || _view == nullptr) return;
    // An icon changes only when both its art row and its sprite are found; otherwise the picture
    // already there stays.
    if (_view->rewardIcon != nullptr && Info->ArtCurSelectLevelRewardTable() != nullptr)
        if (auto sprite =
                _view->GetSprite(Info->ArtCurSelectLevelRewardTable()->IconId, GameEnum::AtlasType::Icon))
            _view->rewardIcon->SetSprite(sprite);
    if (_view->costIcon != nullptr && Info->ArtCostTable() != nullptr)
        if (auto sprite = _view->GetSprite(Info->ArtCostTable()->IconId, GameEnum::AtlasType::Icon))
            _view->costIcon->SetSprite(sprite);
    if (_view->recardTotalHurtTxt != nullptr)
        _view->recardTotalHurtTxt->SetText(GameMath::GetDoubleString(Info->MaxAtk(), true));
    if (_view->recardMaxHpCountTxt != nullptr)
        _view->recardMaxHpCountTxt->SetText(std::to_string(Info->MaxHpFloor));
    if (_view->costTxt != nullptr && Info->Table() != nullptr)
        _view->costTxt->SetText(std::to_string(Info->Table()->EnterCostNum));
}

BattleChapterInfo* SpecialChapterInfoPanel::EntryInfo() const
{
    return Info;
}

void SpecialChapterInfoPanel::Dispose()
{
    // The handlers capture this, so they go first, before the base is torn down and the pointers
    // are reset.
    m_Connections.clear();
    DungeonEntryPanel::Dispose();
    _view = nullptr;
    Info = nullptr;
}
