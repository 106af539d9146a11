#pragma once

#include "engine/core/Connection.h"
#include "ui/panels/CenterScaleOpenPanel.h"

class PlayStage;
class SpecialChapterInfoPanelView;
class TableManager;
class TraitsInstanceChapterInfo;

// The traits dungeon's entry panel: best damage, saved floor and key cost; enter by a key or,
// with none left, by a rewarded ad while the day's ad entries last.
class SpecialChapterInfoPanel : public CenterScaleOpenPanel
{
public:
    static constexpr std::int32_t NoEntryTipText = 11049;

    explicit SpecialChapterInfoPanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    void InjectMembers(Injection::Injector& injector) override;
    void Init() override;
    void Open(Param param, engine::Action<> callBack) override;
    void Refresh(Param param) override;
    void Dispose() override;

    void ShowInfo(const Param& param);
    void OnToBtnClick();

    PlayStage* _playStage = nullptr;
    TableManager* _tableManager = nullptr;
    SpecialChapterInfoPanelView* _view = nullptr;
    TraitsInstanceChapterInfo* Info = nullptr;

private:
    void OnAdEntry(bool success);
    void ToChapter(bool keySpent);

    engine::Connection m_CloseClick;
    engine::Connection m_ToClick;
    bool m_AdPending = false;
};
