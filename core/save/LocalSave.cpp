/*
 * Keeps record texts in the stored settings and answers the login with the device id. A save turns
 * its address into the current player's load key, checks that key against two sets of keys that
 * must not be written over, and then queues the text. Load fills one set when the store fails to
 * read a key; KeepText fills the other when a doubtful text cannot be backed up. Both sets hold
 * load addresses, so the key a save builds must be the same text for a refusal to take effect.
 */
#include "core/save/LocalSave.h"

#include "core/helpers/GameHelperSaveKeys.h"
#include "core/helpers/ToolsNotify.h"
#include "core/save/LoginData.h"
#include "core/save/NetHelper.h"
#include "core/save/RecordJson.h"
#include "core/save/SaveHelper.h"
#include "core/save/UserMsg.h"
#include "engine/core/Log.h"
#include "engine/core/QuotedText.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/StoredSettings.h"

#include <utility>

namespace LumoFrameWork
{
std::string LocalSave::DeviceIdOf(const std::filesystem::path& dataFolder, engine::StoredSettings& settings)
{
    // Passed as a function, so the stored keys are scanned only if DeviceId::Get calls it.
    return engine::DeviceId::Get(dataFolder, [&settings] { return StoredPlayerIds(settings); });
}

std::vector<std::string> LocalSave::StoredPlayerIds(engine::StoredSettings& settings)
{
    std::vector<std::string> ids;
    if (!settings.IsOpen()) return ids;
    // "getUserInfo/<id>/<n>", the load key of every record kind.
    const std::string prefix = std::string(GameHelper::UserInfoPath) + "/";
    std::set<std::string> seen;
    for (const std::string& key : settings.KeysWithPrefix(prefix))
    {
        // With "getUserInfo/abc/3" the prefix is 12 characters, the next slash is at 15, and the
        // id is the 3 characters between. A key with no second slash, or with nothing before it,
        // names no player and is skipped.
        const std::size_t end = key.find('/', prefix.size());
        if (end == std::string::npos || end == prefix.size()) continue;
        std::string id = key.substr(prefix.size(), end - prefix.size());
        // The set takes a copy and tells whether the id is new, so the id can still be moved into
        // the list, which keeps the order of first appearance.
        if (seen.insert(id).second) ids.push_back(std::move(id));
    }
    return ids;
}

// The settings are held by pointer and not owned, so they must outlive this object.
LocalSave::LocalSave(engine::StoredSettings& settings, std::string deviceId)
    : m_Settings(&settings), m_DeviceId(std::move(deviceId))
{
}

void LocalSave::Save(const std::string& url, const std::string& content, const TextCallback& onFailed)
{
    // The few addresses of a run are read once.
    auto known = m_Addresses.find(url);
    if (known == m_Addresses.end())
    {
        // An address that cannot be read is not remembered, so each further save with it is parsed
        // and reported again.
        std::optional<SaveHelper> read = RecordJson::FromText<SaveHelper>(url, "LocalSave.Save address");
        if (!read)
        {
            Tools::NotifyFailure(onFailed, "LocalSave.Save: the save address is not readable; nothing saved");
            return;
        }
        known = m_Addresses.emplace(url, std::move(*read)).first;
    }
    // Map entries do not move when others are added, so this pointer stays good.
    const SaveHelper* address = &known->second;
    const auto kind = static_cast<std::int32_t>(address->netType);
    if (address->url.empty() || !GameEnum::IsDefined(address->netType))
    {
        Tools::NotifyFailure(onFailed,
                             "LocalSave.Save: the save address has no url or an unknown record kind " +
                                 std::to_string(kind) + "; nothing saved");
        return;
    }
    // Tested on each save, because the key below is built from the id and would otherwise belong
    // to no player.
    if (UserMsg::Guid.empty())
    {
        Tools::NotifyFailure(onFailed, "LocalSave.Save: no player id before the login; record kind " +
                                           std::to_string(kind) + " not saved");
        return;
    }
    // The key carries the current player id; the one inside the address is not used.
    const std::string key = address->LoadKey(UserMsg::Guid);
    // Nothing takes a key out of this set, whereas m_Blocked lets one go once a backup of its text
    // succeeds.
    if (m_ReadFailed.contains(key))
    {
        Refuse(key, onFailed,
               "LocalSave.Save: " + engine::QuotedText(key) +
                   " could not be read in this run; not saved over what is stored");
        return;
    }
    if (m_Blocked.contains(key))
    {
        Refuse(key, onFailed,
               "LocalSave.Save: " + engine::QuotedText(key) +
                   " holds a text that could not be read or kept elsewhere; not saved over it");
        return;
    }
    // Committed by the stored settings' writer within milliseconds; a commit that fails is
    // logged there and reported to onFailed on the main thread.
    engine::StoredSettings::FailureCallback failed;
    // Notify rather than NotifyFailure, since the store has already logged the failed commit.
    // Without onFailed the callback stays empty.
    if (onFailed) failed = [onFailed](const std::string& error) { Tools::Notify(onFailed, error); };
    // False means the text was not even queued, so the failure is reported here and not through
    // the callback above.
    if (!m_Settings->QueueString(key, content, std::move(failed)))
        Tools::NotifyFailure(onFailed, "LocalSave.Save: storing " + engine::QuotedText(key) + " failed (" +
                                           std::to_string(content.size()) + " bytes)");
}

// Both refusals in Save share one set of logged keys, so a different reason for the same key later
// reaches onFailed but not the log.
void LocalSave::Refuse(const std::string& key, const TextCallback& onFailed, const std::string& why)
{
    // Every save pass comes back to the same key: the reason is logged the first time only.
    if (m_RefusalLogged.insert(key).second)
        Tools::NotifyFailure(onFailed, why);
    else
        Tools::Notify(onFailed, why);
}

void LocalSave::DeliverFailures()
{
    m_Settings->DeliverFailures();
}

void LocalSave::Login(const std::string& /*path*/, const std::string& /*content*/, const TextCallback& cbk,
                      const TextCallback& onFailed)
{
    if (m_DeviceId.empty())
    {
        Tools::NotifyFailure(onFailed,
                             "LocalSave.Login: the device id is unknown; no player id to log in with");
        return;
    }
    // The id is wrapped in a reply envelope because cbk expects the envelope's text, not a bare
    // id. It is called before Login returns.
    NetHelper::HttpData<LoginData> reply;
    reply.code = 0;
    reply.data.guid = m_DeviceId;
    if (cbk) cbk(RecordJson::ToText(reply));
}

std::optional<LoadReply> LocalSave::Load(const std::string& url)
{
    if (!m_Settings->IsOpen())
        return LoadReply::Failed("LocalSave.Load: the stored settings are not open; " +
                                 engine::QuotedText(url) + " not read");
    std::string text;
    switch (m_Settings->ReadString(url, text))
    {
    case engine::StoredSettings::ReadStatus::Failed:
        // What is stored could not be read: saving defaults over it would lose it.
        m_ReadFailed.insert(url);
        return LoadReply::Failed(
            "LocalSave.Load: " + engine::QuotedText(url) +
            " could not be read from the stored settings; it is not saved over this run");
    case engine::StoredSettings::ReadStatus::Missing:
        break;
    case engine::StoredSettings::ReadStatus::Found:
        // A stored but empty text leaves the switch and counts as nothing stored, so the record
        // starts from its defaults instead of being treated as unreadable.
        if (!text.empty()) return LoadReply::Found(std::move(text));
        break;
    }
    return LoadReply::Empty();
}

void LocalSave::LoadAsync(const std::string& url, const ReplyCallback& cbk)
{
    if (!cbk) return;
    // Load may be dereferenced unchecked because each of its paths here returns a reply; a path
    // returning none would break this line. The callback runs before LoadAsync returns.
    cbk(*Load(url));
}

bool LocalSave::KeepUnreadable(const std::string& url, const std::string& text)
{
    return KeepText(url, text, "is not readable (" + std::to_string(text.size()) + " bytes)",
                    "the record starts from its defaults");
}

bool LocalSave::KeepDefaulted(const std::string& url, const std::string& text)
{
    return KeepAside(url, text, "a member of the wrong type");
}

bool LocalSave::KeepAside(const std::string& url, const std::string& text, const std::string& why)
{
    return KeepText(url, text, "holds a value that cannot be used (" + why + ")", "that value is replaced");
}

bool LocalSave::KeepText(const std::string& url, const std::string& text, const std::string& what,
                         const std::string& then)
{
    const std::string backup = BackupKeyFor(url, text);
    // The result decides whether the caller may go on: defaults or replaced values may only be
    // saved over url once its old text has a second home.
    if (m_Settings->SetString(backup, text))
    {
        // An earlier backup of this key may have failed; now that the text is kept, saves to it
        // are allowed again.
        m_Blocked.erase(url);
        engine::Log::Error("LocalSave: the record under " + engine::QuotedText(url) + " " + what +
                           "; its text is kept under " + engine::QuotedText(backup) + " and " + then);
        return true;
    }
    // From here Save refuses this key, which leaves the stored text as the only copy untouched.
    m_Blocked.insert(url);
    engine::Log::Error("LocalSave: the record under " + engine::QuotedText(url) + " " + what +
                       " and its text could not be kept under " + engine::QuotedText(backup) +
                       "; it is not saved over this run");
    return false;
}

std::string LocalSave::BackupKeyFor(const std::string& key, const std::string& text)
{
    const std::string base = key + ".unreadable";
    std::string candidate = base;
    for (int n = 1; n <= MaxBackups; ++n)
    {
        // For key "k" the candidates are "k.unreadable", "k.unreadable.2" and so on up to
        // "k.unreadable.100"; there is no ".1".
        candidate = n == 1 ? base : base + "." + std::to_string(n);
        // A slot with the same text is taken again, so meeting one bad text at every start does
        // not use up the slots.
        if (!m_Settings->HasKey(candidate) || m_Settings->GetString(candidate) == text) return candidate;
    }
    // Reached when all the slots hold other texts; candidate is then the last one, whose backup
    // gets replaced.
    return candidate;
}

} // namespace LumoFrameWork
