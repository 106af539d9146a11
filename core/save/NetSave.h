#pragma once

#include "core/save/ISave.h"
#include "core/save/NetManager.h"
#include "engine/core/LifetimeGuard.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine
{
class HttpClient;
class StoredSettings;
} // namespace engine

namespace LumoFrameWork
{

// The backend that keeps the records on the save backend server. A record kind is saved to
// the server only after it has loaded from there in this run, so a failed load can never lead
// to a default record written over the server's copy.
class NetSave final : public ISave
{
public:
    // Where the backend is and how to talk to it. Both are settings without a default, read from
    // the stored settings under UrlKey and KeyKey.
    struct Settings
    {
        static constexpr std::string_view UrlKey = "NetManager.URL";
        static constexpr std::string_view KeyKey = "NetManager.key";

        // An https:// address ending in "/", e.g. "https://host/dt/game/v1/user/".
        std::string URL;
        // 16 bytes.
        std::string key;

        static Settings Read(engine::StoredSettings& settings);
        // Empty when the settings can be used; otherwise what is wrong (never the key itself).
        std::string Problem() const;
    };

    // nullptr, with a logged error, when the settings are missing or unusable.
    static std::unique_ptr<NetSave> Create(const Settings& settings, engine::HttpClient& client);

    void Save(const std::string& url, const std::string& content, const TextCallback& onFailed) override;
    void Login(const std::string& path, const std::string& content, const TextCallback& cbk,
               const TextCallback& onFailed) override;
    // No synchronous load: always none.
    std::optional<LoadReply> Load(const std::string& url) override;
    void LoadAsync(const std::string& url, const ReplyCallback& cbk) override;
    // Counts the load as failed: the server's text is left alone.
    bool KeepUnreadable(const std::string& url, const std::string& text) override;
    // The same: the server's values that could not be read are never saved over by defaults.
    bool KeepDefaulted(const std::string& url, const std::string& text) override;
    void Dispose() override;

    // True once the load key has loaded from the server in this run (and not failed since).
    bool HasLoaded(const std::string& loadKey) const { return m_LoadedKeys.contains(loadKey); }

    std::unique_ptr<NetManager> netMgr;

private:
    NetSave(engine::HttpClient& client, std::string key);

    std::set<std::string> m_LoadedKeys;
    // Load keys whose refused save has been logged once already.
    std::set<std::string> m_RefusalLogged;
    // Replies still on their way after Dispose find it expired.
    engine::LifetimeGuard m_Lifetime;
};

} // namespace LumoFrameWork
