#include "battle/dungeonpanels/SpecialChapterInfoPanel.h"

#include "battle/dungeonpanels/DungeonEntry.h"
#include "battle/dungeonpanels/SpecialChapterInfoPanelParam.h"
#include "battle/dungeonpanels/SpecialChapterInfoPanelView.h"
#include "battle/dungeons/TraitsInstanceChapterInfo.h"
#include "battle/stage/PlayStage.h"
#include "core/ActionExtentions.h"
#include "core/GameMath.h"
#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "player/UserMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/MapTable.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <string>

void SpecialChapterInfoPanel::InjectMembers(Injection::Injector& injector)
{
    CenterScaleOpenPanel::InjectMembers(injector);
    // The player record sits below the platform's panel hook: taken here, so the panel works
    // without that hook too.
    if (injector.GetContext().Contains(typeid(UserMgr))) injector.Member(_userMgr);
    injector.Member(_playStage);
    injector.Member(_tableManager);
}

void SpecialChapterInfoPanel::Init()
{
    CenterScaleOpenPanel::Init();
    _view = dynamic_cast<SpecialChapterInfoPanelView*>(LiveView());
    if (_view == nullptr)
    {
        engine::Log::Error("SpecialChapterInfoPanel: its view is not a SpecialChapterInfoPanelView");
        return;
    }
    if (_view->CloseBtn != nullptr)
        m_CloseClick = _view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { Close(nullptr); });
    if (_view->ToBtn != nullptr)
        m_ToClick = _view->ToBtn->OnClickNotify.Connect([this](UIButton*) { OnToBtnClick(); });
}

void SpecialChapterInfoPanel::Open(Param param, engine::Action<> callBack)
{
    CenterScaleOpenPanel::Open(param, std::move(callBack));
    ShowInfo(param);
}

void SpecialChapterInfoPanel::Refresh(Param param)
{
    CenterScaleOpenPanel::Refresh(param);
    ShowInfo(param);
}

void SpecialChapterInfoPanel::ShowInfo(const Param& param)
{
    auto typed = std::dynamic_pointer_cast<SpecialChapterInfoPanelParam>(param);
    if (!typed) return;
    Info = typed->Info;
    if (Info == nullptr || _view == nullptr) return;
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

void SpecialChapterInfoPanel::OnToBtnClick()
{
    if (_userMgr == nullptr || Info == nullptr || Info->Table() == nullptr || m_AdPending) return;
    const MapTable& map = *Info->Table();
    if (_userMgr->CanCost(map.EnterCostId, 1))
    {
        _userMgr->Cost(map.EnterCostId, 1);
        ToChapter(true);
        ActionExtentions::SafeInvoke(PlayStage::EnterDungeonPointEvent, Info->Id(),
                                     Info->CurSelectLevelName(), false);
        return;
    }
    if (Info->CanToChapterByAd())
    {
        const std::string name = LocalizationExtensions::GetLocalizedString(map.Name);
        m_AdPending = true;
        if (!PlayRewardAd(name, name, engine::Action<bool>([this](bool success) { OnAdEntry(success); })))
            m_AdPending = false;
        return;
    }
    LumoFrameWork::EventManager::TipEvent.BroadCastEvent(
        LocalizationExtensions::GetLocalizedString(NoEntryTipText));
}

void SpecialChapterInfoPanel::OnAdEntry(bool success)
{
    m_AdPending = false;
    if (!success || Info == nullptr) return;
    Info->UpdateChapterAdCount();
    ToChapter(false);
    ActionExtentions::SafeInvoke(PlayStage::EnterDungeonPointEvent, Info->Id(), Info->CurSelectLevelName(),
                                 true);
}

void SpecialChapterInfoPanel::ToChapter(bool keySpent)
{
    DungeonEntry::StartRun(_userMgr, _playStage, Info, keySpent);
    ActionExtentions::SafeInvoke(PlayStage::ChapterBattleLayoutEvent, true, false);
    Close(nullptr);
}

void SpecialChapterInfoPanel::Dispose()
{
    m_CloseClick.Disconnect();
    m_ToClick.Disconnect();
    CenterScaleOpenPanel::Dispose();
    _playStage = nullptr;
    _tableManager = nullptr;
    _view = nullptr;
    Info = nullptr;
}
