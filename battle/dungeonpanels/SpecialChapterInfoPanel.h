#pragma once

#include "battle/dungeonpanels/DungeonEntryPanel.h"
#include "engine/core/Connection.h"

#include <vector>

class SpecialChapterInfoPanelView;
class TraitsInstanceChapterInfo;

// The traits dungeon's entry panel: best damage, saved floor and key cost; enter by a key or,
// with none left, by a rewarded ad while the day's ad entries last.
class SpecialChapterInfoPanel : public DungeonEntryPanel
{
public:
    explicit SpecialChapterInfoPanel(Param param) : DungeonEntryPanel(std::move(param)) {}

    void Init() override;
    void Open(Param param, engine::Action<> callBack) override;
    void Refresh(Param param) override;
    void Dispose() override;

    void ShowInfo(const Param& param);

    SpecialChapterInfoPanelView* _view = nullptr;
    TraitsInstanceChapterInfo* Info = nullptr;

protected:
    BattleChapterInfo* EntryInfo() const override;
    bool EntryLayoutStyle1() const override { return false; }

private:
    // The buttons' handlers, made by Init; Dispose clears them in one call.
    std::vector<engine::Connection> m_Connections;
};
