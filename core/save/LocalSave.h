#pragma once

#include "core/save/ISave.h"
#include "core/save/SaveHelper.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine
{
class StoredSettings;
}

namespace LumoFrameWork
{

// The backend that keeps every record in the device's stored settings, under its load key
// "getUserInfo/<guid>/<n>". A save is queued to the stored settings' writer and committed in
// order within milliseconds (StoredSettings::WaitCommitted waits for it); loads see it at once. The login is
// answered at once with the device's id as the player id. A key whose stored text could not be
// read (the store failed, not "nothing stored") fails its load and is not saved over this run.
class LocalSave final : public ISave
{
public:
    // How many backups of unreadable texts one key keeps; past that the last one is reused.
    static constexpr int MaxBackups = 100;

    // The device's id kept in the data folder; when none is usable there, the player id of the
    // records stored in settings, if they are exactly one player's (engine::DeviceId::Get).
    static std::string DeviceIdOf(const std::filesystem::path& dataFolder, engine::StoredSettings& settings);
    // The player ids that have records under "getUserInfo/<id>/…" in settings, each once.
    static std::vector<std::string> StoredPlayerIds(engine::StoredSettings& settings);

    // deviceId answers the login; with an empty one the login fails.
    LocalSave(engine::StoredSettings& settings, std::string deviceId);

    void Save(const std::string& url, const std::string& content, const TextCallback& onFailed) override;
    void Login(const std::string& path, const std::string& content, const TextCallback& cbk,
               const TextCallback& onFailed) override;
    std::optional<LoadReply> Load(const std::string& url) override;
    void LoadAsync(const std::string& url, const ReplyCallback& cbk) override;
    // Keeps the text under BackupKeyFor(url); when that cannot be stored, saves to url are
    // refused for the rest of the run so the text is not written over.
    bool KeepUnreadable(const std::string& url, const std::string& text) override;
    // The same backup for a readable text with a member left at its default (its value had the
    // wrong type), before that default can be saved over it.
    bool KeepDefaulted(const std::string& url, const std::string& text) override;
    // The same backup for a readable text with a value that is about to be replaced.
    bool KeepAside(const std::string& url, const std::string& text, const std::string& why) override;
    // The stored settings' failed commits, to their onFailed.
    void DeliverFailures() override;
    void Dispose() override {}

    // Where the records are kept (a SavePass is a batch of it).
    engine::StoredSettings& Settings() const { return *m_Settings; }

    // "<key>.unreadable", or "<key>.unreadable.<n>" for the first n whose slot is free or
    // already holds this text.
    std::string BackupKeyFor(const std::string& key, const std::string& text);

private:
    // Stores the backup of url's text; logs what follows with `what` (why the text is kept).
    bool KeepText(const std::string& url, const std::string& text, const std::string& what,
                  const std::string& then);
    // A save of key refused: onFailed is told each time, the log only the first time.
    void Refuse(const std::string& key, const TextCallback& onFailed, const std::string& why);

    engine::StoredSettings* m_Settings;
    std::string m_DeviceId;
    // Keys whose unreadable text could not be kept elsewhere.
    std::set<std::string> m_Blocked;
    // Keys the store failed to read in this run; kept for the whole run, since a manager may
    // still hold the defaults it was handed then.
    std::set<std::string> m_ReadFailed;
    // Keys whose refused save was logged in this run.
    std::set<std::string> m_RefusalLogged;
    // The save addresses read so far, by their text.
    std::map<std::string, SaveHelper, std::less<>> m_Addresses;
};

} // namespace LumoFrameWork
