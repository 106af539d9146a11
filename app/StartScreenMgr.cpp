#include "StartScreenMgr.h"

#include "core/save/RecordJson.h"
#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"

#include <optional>
#include <string>

namespace app
{

void StartScreenMgr::InitNetData(engine::Action<> callBack)
{
    engine::StoredSettings& settings = engine::StoredSettings::Main();
    m_Record = StartScreenRecord{};
    m_SaveRefused = false;
    const std::string key(RecordKey);
    const std::string text = settings.IsOpen() ? settings.GetString(key) : std::string();
    if (!settings.IsOpen())
        engine::Log::Error("StartScreenMgr: the stored settings are not open; the start screen starts from nothing");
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
    ++m_Record.Starts;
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
    lastSaveSt = std::move(text);
}

void StartScreenMgr::Press()
{
    if (!m_Loaded)
        return;
    ++m_Record.Presses;
    Changed.Invoke();
}

} // namespace app
