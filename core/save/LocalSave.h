#pragma once

#include "core/save/ISave.h"
#include "core/save/SaveHelper.h"

#include <map>
#include <set>
#include <string>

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
    // The stored settings' failed commits, to their onFailed.
    void DeliverFailures() override;
    void Dispose() override {}

    // Where the records are kept (a SavePass is a batch of it).
    engine::StoredSettings& Settings() const { return *m_Settings; }

    // "<key>.unreadable", or "<key>.unreadable.<n>" for the first n whose slot is free or
    // already holds this text.
    std::string BackupKeyFor(const std::string& key, const std::string& text);

private:
    engine::StoredSettings* m_Settings;
    std::string m_DeviceId;
    // Keys whose unreadable text could not be kept elsewhere.
    std::set<std::string> m_Blocked;
    // Keys the store failed to read in this run; kept for the whole run, since a manager may
    // still hold the defaults it was handed then.
    std::set<std::string> m_ReadFailed;
    // The save addresses read so far, by their text.
    std::map<std::string, SaveHelper, std::less<>> m_Addresses;
};

} // namespace LumoFrameWork
