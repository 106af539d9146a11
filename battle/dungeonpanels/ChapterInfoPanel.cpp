#include "battle/dungeonpanels/ChapterInfoPanel.h"

#include "battle/chapters/BattleChapterInfo.h"
#include "battle/dungeonpanels/ChapterInfoPanelParam.h"
#include "battle/dungeonpanels/ChapterInfoPanelView.h"
#include "battle/dungeonpanels/DungeonEntry.h"
#include "battle/stage/PlayStage.h"
#include "core/ActionExtentions.h"
#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "engine/core/Log.h"
#include "player/UserMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/MapTable.h"
#include "ui/widgets/buttons/UIButton.h"

void ChapterInfoPanel::InjectMembers(Injection::Injector& injector)
{
    CenterScaleOpenPanel::InjectMembers(injector);
    // The player record sits below the platform's panel hook: taken here, so the panel works
    // without that hook too.
    if (injector.GetContext().Contains(typeid(UserMgr))) injector.Member(_userMgr);
    injector.Member(_playStage);
    injector.Member(_tableManager);
}

void ChapterInfoPanel::Init()
{
    CenterScaleOpenPanel::Init();
    _view = dynamic_cast<ChapterInfoPanelView*>(LiveView());
    if (_view == nullptr)
    {
        engine::Log::Error("ChapterInfoPanel: its view is not a ChapterInfoPanelView");
        return;
    }
    if (_userMgr != nullptr)
        m_ChapterInfoChange = _userMgr->OnChapterInfoChangeEvent.Connect([this] { OnChapterInfoChange(); });
    if (_view->PreArrowBtn != nullptr)
        m_PreClick = _view->PreArrowBtn->OnClickNotify.Connect([this](UIButton*) { OnPreArrowBtnClick(); });
    if (_view->NextArrowBtn != nullptr)
        m_NextClick =
            _view->NextArrowBtn->OnClickNotify.Connect([this](UIButton*) { OnNextArrowBtnClick(); });
    if (_view->CloseBtn != nullptr)
        m_CloseClick = _view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { OnCloseBtnClick(); });
    if (_view->ToBtn != nullptr)
        m_ToClick = _view->ToBtn->OnClickNotify.Connect([this](UIButton*) { OnToBtnClick(); });
}

void ChapterInfoPanel::TakeParam(const Param& param)
{
    auto typed = std::dynamic_pointer_cast<ChapterInfoPanelParam>(param);
    if (!typed) return;
    Info = dynamic_cast<BattleChapterInfo*>(typed->Info);
    if (Info == nullptr) engine::Log::Failure("the panel was opened without a dungeon; it shows nothing");
}

void ChapterInfoPanel::Open(Param param, engine::Action<> callBack)
{
    CenterScaleOpenPanel::Open(param, std::move(callBack));
    TakeParam(param);
    OnChapterInfoChange();
    ShowSprite();
}

void ChapterInfoPanel::Refresh(Param param)
{
    CenterScaleOpenPanel::Refresh(param);
    TakeParam(param);
    OnChapterInfoChange();
}

void ChapterInfoPanel::OnChapterInfoChange()
{
    if (_view != nullptr && Info != nullptr) _view->Refresh(*Info);
}

void ChapterInfoPanel::ShowSprite()
{
    if (_view != nullptr && Info != nullptr) _view->InitBgs(*Info);
}

void ChapterInfoPanel::OnPreArrowBtnClick()
{
    if (_userMgr != nullptr && Info != nullptr) _userMgr->PreChapterLevel(Info->Id());
}

void ChapterInfoPanel::OnNextArrowBtnClick()
{
    if (_userMgr != nullptr && Info != nullptr) _userMgr->NextChapterLevel(Info->Id());
}

void ChapterInfoPanel::OnCloseBtnClick()
{
    Close(nullptr);
}

void ChapterInfoPanel::OnToBtnClick()
{
    if (_userMgr == nullptr || Info == nullptr || Info->Table() == nullptr || m_AdPending) return;
    const MapTable& map = *Info->Table();
    if (_userMgr->CanCost(map.EnterCostId, 1))
    {
        _userMgr->Cost(map.EnterCostId, 1);
        const std::int32_t id = Info->Id();
        ToChapter(true);
        ActionExtentions::SafeInvoke(PlayStage::EnterDungeonPointEvent, id, Info->CurSelectLevelName(),
                                     false);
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

void ChapterInfoPanel::OnAdEntry(bool success)
{
    m_AdPending = false;
    if (!success || Info == nullptr) return;
    Info->UpdateChapterAdCount();
    const std::int32_t id = Info->Id();
    ToChapter(false);
    ActionExtentions::SafeInvoke(PlayStage::EnterDungeonPointEvent, id, Info->CurSelectLevelName(), true);
}

void ChapterInfoPanel::ToChapter(bool keySpent)
{
    DungeonEntry::StartRun(_userMgr, _playStage, Info, keySpent);
    ActionExtentions::SafeInvoke(PlayStage::ChapterBattleLayoutEvent, true, true);
    Close(nullptr);
}

void ChapterInfoPanel::Dispose()
{
    m_ChapterInfoChange.Disconnect();
    m_PreClick.Disconnect();
    m_NextClick.Disconnect();
    m_CloseClick.Disconnect();
    m_ToClick.Disconnect();
    CenterScaleOpenPanel::Dispose();
    _playStage = nullptr;
    _tableManager = nullptr;
    _view = nullptr;
    Info = nullptr;
}
