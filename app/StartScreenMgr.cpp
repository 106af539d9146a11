/*
 * Loads, counts and stores the start screen's record as JSON text in the stored settings.
 * InitNetData has to run first: until it has, saves and presses do nothing. lastSaveSt holds the
 * text known to be stored, and a save compares against it to skip needless writes. When a stored
 * text could neither be read nor kept elsewhere, m_SaveRefused blocks saving for the run, while
 * counting goes on in memory.
 */
#include "StartScreenMgr.h"

#include "core/save/RecordJson.h"
#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace app
{
namespace
{

// A count read from a record may already stand at the top of its range: it stays there.
void CountOne(std::int32_t& counter)
{
    // At 2147483647 one more step would overflow a signed integer, which is undefined behaviour.
    if (counter < std::numeric_limits<std::int32_t>::max()) ++counter;
}

} // namespace

void StartScreenMgr::InitNetData(engine::Action<> callBack)
{
    engine::StoredSettings& settings = engine::StoredSettings::Main();
    m_Record = StartScreenRecord{};
    m_SaveRefused = false;
    const std::string key(RecordKey);
    std::string text;
    if (!settings.IsOpen())
        engine::Log::Error("StartScreenMgr: the stored settings are not open; the start screen starts from nothing");
    else if (settings.ReadString(key, text) == engine::StoredSettings::ReadStatus::Failed)
    {
        // Something is stored that could not be read: the defaults must not replace it.
        m_SaveRefused = true;
        engine::Log::Error("StartScreenMgr: the record under \"" + key +
                           "\" could not be read; the start screen starts from nothing and is not saved this run");
    }
    // Empty text means there was nothing to parse, as on a first run, and the defaults set above
    // stand.
    if (!text.empty())
    {
        if (std::optional<StartScreenRecord> stored =
                LumoFrameWork::RecordJson::FromText<StartScreenRecord>(text, "StartScreenMgr " + key))
        {
            m_Record = *stored;
            // What is stored needs no write until it changes.
            lastSaveSt = text;
        }
        else if (settings.SetString(UnreadableKey, text))
            engine::Log::Error("StartScreenMgr: the record under \"" + key + "\" is not readable; its text is kept under \"" +
                               std::string(UnreadableKey) + "\" and the record starts over");
        else
        {
            m_SaveRefused = true;
            engine::Log::Error("StartScreenMgr: the record under \"" + key +
                               "\" is not readable and could not be kept elsewhere; it is not written over this run");
        }
    }
    m_Loaded = true;
    // Counting comes after lastSaveSt was taken from the stored text: a stored Starts of 4 is now
    // 5, so the texts differ and the next save writes.
    CountOne(m_Record.Starts);
    Changed.Invoke();
    FinishInit(callBack);
}

void StartScreenMgr::SaveNetData()
{
    if (!m_Loaded || m_SaveRefused)
        return;
    std::string text = LumoFrameWork::RecordJson::ToText(m_Record);
    if (lastSaveSt && *lastSaveSt == text)
        return;
    engine::StoredSettings& settings = engine::StoredSettings::Main();
    if (!settings.SetString(RecordKey, text))
    {
        engine::Log::Error("StartScreenMgr: storing \"" + std::string(RecordKey) + "\" failed; it is tried again on the next save");
        return;
    }
    // Reached only after a successful write; after a failed one the old text stays here, so the
    // next save sees a difference and tries again.
    lastSaveSt = std::move(text);
}

void StartScreenMgr::Press()
{
    if (!m_Loaded)
        return;
    CountOne(m_Record.Presses);
    Changed.Invoke();
}

} // namespace app
