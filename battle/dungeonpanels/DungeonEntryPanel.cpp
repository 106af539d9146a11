/*
 * Takes payment for a dungeon entry and starts the run. A key leads straight to ToChapter; an ad
 * leads there later, through OnAdEntry, once it has been answered with success. A derived panel
 * supplies the dungeon through EntryInfo and has to call WireEntry during its set-up, or the
 * button stays without effect.
 */
#include "battle/dungeonpanels/DungeonEntryPanel.h"

#include "battle/chapters/BattleChapterInfo.h"
#include "battle/dungeonpanels/DungeonEntry.h"
#include "battle/stage/PlayStage.h"
#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "player/UserMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/MapTable.h"

#include <string>

void DungeonEntryPanel::InjectMembers(Injection::Injector& injector)
{
    CenterScaleOpenPanel::InjectMembers(injector);
    // The player record sits below the platform's panel hook: taken here, so the panel works
    // without that hook too.
    if (injector.GetContext().Contains(typeid(UserMgr))) injector.Member(_userMgr);
    injector.Member(_playStage);
    injector.Member(_tableManager);
}

bool DungeonEntryPanel::WireEntry(std::string_view owner)
{
    m_EntryWired = Injection::HasRequiredServices(owner, {{"UserMgr", _userMgr}, {"PlayStage", _playStage}});
    return m_EntryWired;
}

void DungeonEntryPanel::OnToBtnClick()
{
    BattleChapterInfo* info = EntryInfo();
    // The pending flag keeps a second click from starting another ad or spending a key while the
    // first ad is unanswered.
    if (!m_EntryWired || info == nullptr || info->Table() == nullptr || m_AdPending) return;
    const MapTable& map = *info->Table();
    // Keys are tried first, so an ad is never offered to a player who can still pay with one.
    if (_userMgr->CanCost(map.EnterCostId, 1))
    {
        _userMgr->Cost(map.EnterCostId, 1);
        const std::int32_t id = info->Id();
        ToChapter(true);
        PlayStage::EnterDungeonPointEvent.Invoke(id, info->CurSelectLevelName(), false);
        return;
    }
    if (info->CanToChapterByAd())
    {
        const std::string name = LocalizationExtensions::GetLocalizedString(map.Name);
        // Set before the call, not after it: an answer arriving inside PlayRewardAd clears the
        // flag in OnAdEntry, and setting it afterwards would block the button.
        m_AdPending = true;
        // A false return means no ad was started, so the flag is taken back at once.
        if (!PlayRewardAd(name, name, engine::Action<bool>([this](bool success) { OnAdEntry(success); })))
            m_AdPending = false;
        return;
    }
    LumoFrameWork::EventManager::TipEvent.BroadCastEvent(
        LocalizationExtensions::GetLocalizedString(NoEntryTipText));
}

void DungeonEntryPanel::OnAdEntry(bool success)
{
    m_AdPending = false;
    BattleChapterInfo* info = EntryInfo();
    // An ad answering after Dispose finds the panel unwired.
    if (!success || info == nullptr || !m_EntryWired) return;
    // Reached only after a successful ad, so a failed one does not count as an entry.
    info->UpdateChapterAdCount();
    const std::int32_t id = info->Id();
    ToChapter(false);
    PlayStage::EnterDungeonPointEvent.Invoke(id, info->CurSelectLevelName(), true);
}

void DungeonEntryPanel::ToChapter(bool keySpent)
{
    // Both callers have already checked the services and the dungeon, which are used here without
    // a test. The layout is announced after the run has started, and the panel closes last.
    DungeonEntry::StartRun(*_userMgr, *_playStage, EntryInfo(), keySpent);
    PlayStage::AnnounceChapterBattleLayout(true, EntryLayoutStyle1());
    Close(nullptr);
}

void DungeonEntryPanel::Dispose()
{
    CenterScaleOpenPanel::Dispose();
    m_EntryWired = false;
}
