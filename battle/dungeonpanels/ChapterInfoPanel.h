#pragma once

#include "battle/dungeonpanels/DungeonEntryPanel.h"
#include "engine/core/Connection.h"

#include <vector>

class BattleChapterInfo;
class ChapterInfoPanelView;

// The entry panel of the gold, diamond and relics dungeons: choose a level, see its reward and
// key cost, enter by a key or, with no key left, by a rewarded ad while the day's ad entries
// last.
class ChapterInfoPanel : public DungeonEntryPanel
{
public:
    explicit ChapterInfoPanel(Param param) : DungeonEntryPanel(std::move(param)) {}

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

    ChapterInfoPanelView* _view = nullptr;
    BattleChapterInfo* Info = nullptr;

protected:
    BattleChapterInfo* EntryInfo() const override { return Info; }
    bool EntryLayoutStyle1() const override { return true; }

private:
    void TakeParam(const Param& param);

    // The player's and the buttons' handlers, made by Init; Dispose clears them in one call.
    std::vector<engine::Connection> m_Connections;
};
