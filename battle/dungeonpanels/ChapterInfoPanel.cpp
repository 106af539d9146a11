/*
 * Shows one dungeon chapter and turns button clicks into calls on the player. Init finds the typed
 * view and connects the events; Open and Refresh take the chapter from the parameter and redraw.
 * The arrow handlers only ask UserMgr to change the level, and OnChapterInfoChangeEvent brings the
 * redraw.
 */
#include "battle/dungeonpanels/ChapterInfoPanel.h"

#include "battle/chapters/BattleChapterInfo.h"
#include "battle/dungeonpanels/ChapterInfoPanelParam.h"
#include "battle/dungeonpanels/ChapterInfoPanelView.h"
#include "engine/core/Log.h"
#include "player/UserMgr.h"
#include "ui/widgets/buttons/UIButton.h"

void ChapterInfoPanel::Init()
{
    DungeonEntryPanel::Init();
    _view = dynamic_cast<ChapterInfoPanelView*>(LiveView());
    if (_view == nullptr)
    {
        engine::Log::Error("ChapterInfoPanel: its view is not a ChapterInfoPanelView");
        return;
    }
    // Without the player the panel has no levels to step through, without the stage no run to
    // start: its buttons stay unwired.
    if (!WireEntry("ChapterInfoPanel")) return;
    m_Connections.push_back(_userMgr->OnChapterInfoChangeEvent.Connect([this] { OnChapterInfoChange(); }));
    if (_view->PreArrowBtn != nullptr)
        m_Connections.push_back(
            _view->PreArrowBtn->OnClickNotify.Connect([this](UIButton*) { OnPreArrowBtnClick(); }));
    if (_view->NextArrowBtn != nullptr)
        m_Connections.push_back(
            _view->NextArrowBtn->OnClickNotify.Connect([this](UIButton*) { OnNextArrowBtnClick(); }));
    if (_view->CloseBtn != nullptr)
        m_Connections.push_back(
            _view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { OnCloseBtnClick(); }));
    if (_view->ToBtn != nullptr)
        m_Connections.push_back(_view->ToBtn->OnClickNotify.Connect([this](UIButton*) { OnToBtnClick(); }));
}

void ChapterInfoPanel::TakeParam(const Param& param)
{
    auto typed = std::dynamic_pointer_cast<ChapterInfoPanelParam>(param);
    // A parameter of another type keeps the earlier Info, while a typed one without a
    // BattleChapterInfo sets it to null.
    if (!typed) return;
    Info = dynamic_cast<BattleChapterInfo*>(typed->Info);
    if (Info == nullptr) engine::Log::Failure("the panel was opened without a dungeon; it shows nothing");
}

void ChapterInfoPanel::Open(Param param, engine::Action<> callBack)
{
    // param is copied, not moved, because TakeParam still reads it after the base call.
    DungeonEntryPanel::Open(param, std::move(callBack));
    TakeParam(param);
    OnChapterInfoChange();
    // Backgrounds are set on opening only; Refresh leaves them alone.
    ShowSprite();
}

void ChapterInfoPanel::Refresh(Param param)
{
    DungeonEntryPanel::Refresh(param);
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
    // _userMgr is used unchecked because Init connects this handler only after WireEntry has
    // succeeded.
    if (Info != nullptr) _userMgr->PreChapterLevel(Info->Id());
}

void ChapterInfoPanel::OnNextArrowBtnClick()
{
    if (Info != nullptr) _userMgr->NextChapterLevel(Info->Id());
}

void ChapterInfoPanel::OnCloseBtnClick()
{
    Close(nullptr);
}

void ChapterInfoPanel::Dispose()
{
    // The callbacks capture this, so their connections are dropped before the base is disposed and
    // the pointers are cleared.
    m_Connections.clear();
    DungeonEntryPanel::Dispose();
    _view = nullptr;
    Info = nullptr;
}
