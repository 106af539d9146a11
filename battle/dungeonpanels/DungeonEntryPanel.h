#pragma once

#include "ui/panels/CenterScaleOpenPanel.h"

#include <cstdint>
#include <string_view>

class BattleChapterInfo;
class PlayStage;
class TableManager;

// What the dungeon entry panels share: the services they take and the entry button. A key pays
// the entry; with no key left a rewarded ad does while the day's ad entries last; with neither
// the tip is shown and nothing else happens.
class DungeonEntryPanel : public CenterScaleOpenPanel
{
public:
    // Tip shown when there is neither a key nor an ad entry.
    static constexpr std::int32_t NoEntryTipText = 11049;

    explicit DungeonEntryPanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    void InjectMembers(Injection::Injector& injector) override;
    void Dispose() override;

    void OnToBtnClick();

    // Required with the player by the entry button, checked once by WireEntry.
    PlayStage* _playStage = nullptr;
    TableManager* _tableManager = nullptr;

protected:
    // Checks, once where the panel is set up, the player and the stage the entry button needs;
    // on a miss logs one error naming the owner and what is missing, and the button does nothing.
    bool WireEntry(std::string_view owner);

    // The dungeon the button enters; none: the button does nothing.
    virtual BattleChapterInfo* EntryInfo() const = 0;
    // The hub's layout style once the run starts (the second member of ChapterBattleLayoutEvent).
    virtual bool EntryLayoutStyle1() const = 0;

private:
    void OnAdEntry(bool success);
    // Enters the selected level; keySpent: a key paid the entry.
    void ToChapter(bool keySpent);

    // An ad is showing: the button does nothing until it answers.
    bool m_AdPending = false;
    // The player and the stage were there at set-up.
    bool m_EntryWired = false;
};
