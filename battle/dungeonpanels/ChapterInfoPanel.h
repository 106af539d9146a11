#pragma once

#include "engine/core/Connection.h"
#include "ui/panels/CenterScaleOpenPanel.h"

class BattleChapterInfo;
class ChapterInfoPanelView;
class PlayStage;
class TableManager;

// The entry panel of the gold, diamond and relics dungeons: choose a level, see its reward and
// key cost, enter by a key or, with no key left, by a rewarded ad while the day's ad entries
// last.
class ChapterInfoPanel : public CenterScaleOpenPanel
{
public:
    // Tip shown when there is neither a key nor an ad entry.
    static constexpr std::int32_t NoEntryTipText = 11049;

    explicit ChapterInfoPanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    void InjectMembers(Injection::Injector& injector) override;
    void Init() override;
    void Open(Param param, engine::Action<> callBack) override;
    void Refresh(Param param) override;
    void Dispose() override;

    ChapterInfoPanelView* TypedView() const { return _view; }
    void OnChapterInfoChange();
    void ShowSprite();
    void OnPreArrowBtnClick();
    void OnNextArrowBtnClick();
    void OnCloseBtnClick();
    void OnToBtnClick();

    PlayStage* _playStage = nullptr;
    TableManager* _tableManager = nullptr;
    ChapterInfoPanelView* _view = nullptr;
    BattleChapterInfo* Info = nullptr;

private:
    void TakeParam(const Param& param);
    void OnAdEntry(bool success);
    // Enters the selected level; keySpent: a key paid the entry.
    void ToChapter(bool keySpent);

    engine::Connection m_ChapterInfoChange;
    engine::Connection m_PreClick;
    engine::Connection m_NextClick;
    engine::Connection m_CloseClick;
    engine::Connection m_ToClick;
    // An ad is showing: the button does nothing until it answers.
    bool m_AdPending = false;
};
