/*
 * Saves, loads and logs in through a NetManager, and saves a record only under a load key the
 * server has answered for. m_LoadedKeys is the gate: LoadAsync adds a key on an answer and removes
 * it on a failure, the two Keep methods remove it when the record proves unusable, and Save looks
 * it up. A load must therefore finish before the first save, and the url given to LoadAsync must
 * be the very text that SaveHelper::LoadKey builds.
 */
#include "core/save/NetSave.h"

#include "core/GameEnum.h"
#include "core/helpers/ToolsNotify.h"
#include "core/save/NetHelper.h"
#include "core/save/RecordJson.h"
#include "core/save/SaveHelper.h"
#include "engine/core/Log.h"
#include "engine/core/QuotedText.h"
#include "engine/net/Crypto.h"
#include "engine/storage/StoredSettings.h"

#include <utility>

namespace LumoFrameWork
{
NetSave::Settings NetSave::Settings::Read(engine::StoredSettings& settings)
{
    return {settings.GetString(UrlKey), settings.GetString(KeyKey)};
}

// Reports the first problem found, address before key. For a key of the wrong length only its size
// is told.
std::string NetSave::Settings::Problem() const
{
    if (URL.empty()) return "no save backend address (setting " + engine::QuotedText(UrlKey) + ")";
    if (!URL.starts_with("https://") || !URL.ends_with("/"))
        return "the save backend address must start with https:// and end with / (setting " +
               engine::QuotedText(UrlKey) + ")";
    if (key.empty()) return "no save backend key (setting " + engine::QuotedText(KeyKey) + ")";
    if (key.size() != engine::Crypto::Aes128KeySize)
        return "the save backend key must be 16 bytes, got " + std::to_string(key.size()) + " (setting " +
               engine::QuotedText(KeyKey) + ")";
    return {};
}

std::unique_ptr<NetSave> NetSave::Create(const Settings& settings, engine::HttpClient& client)
{
    const std::string problem = settings.Problem();
    if (!problem.empty())
    {
        engine::Log::Error("NetSave: cannot start: " + problem);
        return nullptr;
    }
    // URL is static, so this sets the address for every NetManager, including one made by an
    // earlier Create.
    NetManager::URL = settings.URL;
    // The constructor is private and out of reach of make_unique, hence the plain new.
    return std::unique_ptr<NetSave>(new NetSave(client, settings.key));
}

NetSave::NetSave(engine::HttpClient& client, std::string key)
    : netMgr(std::make_unique<NetManager>(client, std::move(key)))
{
}

void NetSave::Save(const std::string& url, const std::string& content, const TextCallback& onFailed)
{
    if (!netMgr)
    {
        Tools::NotifyFailure(onFailed, "NetSave.Save: the backend is disposed; nothing saved");
        return;
    }
    // Despite its name, url is the JSON text of a SaveHelper, which carries the path, the player
    // id and the record kind.
    const std::optional<SaveHelper> address = RecordJson::FromText<SaveHelper>(url, "NetSave.Save address");
    if (!address)
    {
        Tools::NotifyFailure(onFailed, "NetSave.Save: the save address is not readable; nothing saved");
        return;
    }
    // Taken before the check so that the message can name an unknown kind by its number.
    const auto kind = static_cast<std::int32_t>(address->netType);
    // Reading JSON accepts any number that fits the enum's underlying type, so an undefined kind
    // has to be caught here. guid is tested for presence before it is dereferenced.
    if (address->url.empty() || !GameEnum::IsDefined(address->netType) || !address->guid ||
        address->guid->empty())
    {
        Tools::NotifyFailure(
            onFailed, "NetSave.Save: the save address lacks a url, a player id or a known record kind (" +
                          std::to_string(kind) + "); nothing saved");
        return;
    }
    const std::string loadKey = address->LoadKey(*address->guid);
    if (!m_LoadedKeys.contains(loadKey))
    {
        const std::string why =
            "NetSave.Save: " + engine::QuotedText(loadKey) +
            " has not loaded from the server in this run; not saved, so the server's copy stays";
        // Logged once per key: the save tick asks again every few seconds.
        if (m_RefusalLogged.insert(loadKey).second) engine::Log::Error(why);
        // The caller is told of each refusal, including those no longer logged.
        if (onFailed) onFailed(why);
        return;
    }
    // The empty callBack means a successful save is not reported to the caller.
    netMgr->Send(address->url, *address->guid, kind, content, {}, onFailed);
}

void NetSave::Login(const std::string& path, const std::string& content, const TextCallback& cbk,
                    const TextCallback& onFailed)
{
    if (!netMgr)
    {
        Tools::NotifyFailure(onFailed, "NetSave.Login: the backend is disposed");
        return;
    }
    netMgr->Login(path, content, cbk, onFailed);
}

std::optional<LoadReply> NetSave::Load(const std::string& /*url*/)
{
    return std::nullopt;
}

void NetSave::LoadAsync(const std::string& url, const ReplyCallback& cbk)
{
    // With no callback nothing is requested, so the key does not become savable either.
    if (!cbk) return;
    if (!netMgr)
    {
        const std::string why =
            "NetSave.LoadAsync: the backend is disposed; " + engine::QuotedText(url) + " not read";
        engine::Log::Error(why);
        cbk(LoadReply::Failed(why));
        return;
    }
    const engine::Handle<NetSave> alive = m_Lifetime.Watch(this);
    // Serves as NetManager's failure callback and as the last step of a refused or unreadable
    // reply. Erasing the key means a failed reload closes saving again, even after an earlier load
    // succeeded.
    auto failed = [this, alive, url, cbk](const std::string& error)
    {
        if (!alive) return;
        m_LoadedKeys.erase(url);
        cbk(LoadReply::Failed("NetSave.LoadAsync " + engine::QuotedText(url) + ": " + error));
    };
    auto replied = [this, alive, url, cbk, failed](const std::string& text)
    {
        if (!alive) return;
        NetHelper::Reply reply = NetHelper::ReadReply(text);
        switch (reply.kind)
        {
        case NetHelper::ReplyKind::Record:
            // The key goes in before cbk runs: cbk may save at once, or may lead to
            // KeepUnreadable, whose erase would be undone by a later insert. Clearing
            // m_RefusalLogged lets a refusal after a later failed load be logged anew.
            m_LoadedKeys.insert(url);
            m_RefusalLogged.erase(url);
            cbk(LoadReply::Found(RecordJson::ToText(reply.data)));
            return;
        case NetHelper::ReplyKind::NoRecord:
            // The server answered that it holds nothing, so there is no copy to protect and a
            // first record may be saved.
            m_LoadedKeys.insert(url);
            m_RefusalLogged.erase(url);
            cbk(LoadReply::Empty());
            return;
        case NetHelper::ReplyKind::Refused:
        case NetHelper::ReplyKind::Unreadable:
            // Get treats this reply as delivered and failed does not log, so the error is logged
            // here.
            engine::Log::Error("NetSave.LoadAsync " + engine::QuotedText(url) + " failed: " + reply.error);
            failed(reply.error);
            return;
        }
    };
    netMgr->Get(url, replied, failed);
}

bool NetSave::KeepUnreadable(const std::string& url, const std::string& text)
{
    // Takes back the key that LoadAsync put in when the reply arrived.
    m_LoadedKeys.erase(url);
    engine::Log::Error("NetSave: the server's record under " + engine::QuotedText(url) +
                       " is not readable (" + std::to_string(text.size()) +
                       " bytes); the load fails and the server's copy is not saved over");
    return false;
}

bool NetSave::KeepDefaulted(const std::string& url, const std::string& text)
{
    // A save now would write defaults over the members that could not be read, so the key is
    // closed as above.
    m_LoadedKeys.erase(url);
    engine::Log::Error("NetSave: the server's record under " + engine::QuotedText(url) + " (" +
                       std::to_string(text.size()) +
                       " bytes) has members of the wrong type; the load fails and the server's copy is "
                       "not saved over");
    return false;
}

void NetSave::Dispose()
{
    // Callbacks are cut off before the manager is freed. Afterwards the null netMgr makes Save,
    // Login and LoadAsync report failure, and a second Dispose skips this step.
    if (netMgr) netMgr->Dispose();
    netMgr.reset();
    m_Lifetime.Expire();
}

} // namespace LumoFrameWork
