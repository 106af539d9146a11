#pragma once

#include "core/save/INetHandler.h"
#include "core/save/RecordFields.h"
#include "engine/core/Action.h"

#include <cstdint>
#include <string_view>

namespace app
{

// What the start screen keeps across runs.
struct StartScreenRecord
{
    // Runs that reached the start screen, this one included; both counts stop at their maximum.
    std::int32_t Starts = 0;
    // Taps on the start screen's button.
    std::int32_t Presses = 0;

    RECORD_FIELDS(StartScreenRecord, Starts, Presses)
};

// The start screen's record, one of the world's persisted managers: the save tick and the
// game-exit save write it (only when its text changed). It lives in the stored settings under
// RecordKey, beside the game's records.
class StartScreenMgr : public LumoFrameWork::INetHandler
{
public:
    static constexpr bool MarkedSingle = true;
    static constexpr std::string_view RecordKey = "StartScreen.record";
    // Where a stored text that cannot be read is kept before the record starts over.
    static constexpr std::string_view UnreadableKey = "StartScreen.record.unreadable";

    // Reads the stored record (defaults when there is none) and counts this start.
    void InitNetData(engine::Action<> callBack) override;
    // Writes the record when its text changed since the last write.
    void SaveNetData() override;

    // Counts a tap on the button; Changed follows.
    void Press();
    const StartScreenRecord& Record() const { return m_Record; }
    // The record changed (a start or a press).
    engine::HandlerList<> Changed;

private:
    StartScreenRecord m_Record;
    // Nothing is written before the stored record was read, so defaults never replace it.
    bool m_Loaded = false;
    // The stored text could not be read, or was unreadable and could not be kept elsewhere: it
    // is not written over.
    bool m_SaveRefused = false;
};

} // namespace app
