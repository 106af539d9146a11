#pragma once

#include "core/injection/IInjectable.h"
#include "core/save/ISave.h"
#include "core/save/RecordJson.h"
#include "core/save/SaveType.h"
#include "core/world/IAwake.h"
#include "core/world/IDispose.h"
#include "engine/core/Action.h"
#include "engine/core/Log.h"
#include "engine/core/QuotedText.h"

#include <memory>
#include <optional>
#include <string>

namespace LumoFrameWork
{

class AssetMgr;

// The one door to the player's saved records: logs in, loads and saves records by key through
// the selected backend. Loads read the stored text into the record class: a missing member keeps
// its default; a text that cannot be read at all is kept by the backend (the local one stores it
// under a backup key) or the load fails.
//
// Failures are never reported as success. When a call is given onFailed, a failure goes there
// (with a text that names the place); without it a failed load hands cbk a default record, which
// the backend then refuses to save over what it could not load, and a failed login hands cbk the
// empty text, which holds no login data. With no backend selected nothing is loaded or saved:
// only onFailed hears of it.
class SaveMgr : public IDispose, public IAwake, public Injection::IInjectable
{
public:
    static constexpr bool MarkedSingle = true;
    static constexpr bool MarkedAwake = true;

    using TextCallback = ISave::TextCallback;

    AssetMgr* _assetMgr = nullptr;
    std::unique_ptr<ISave> m_ISave;
    // The data folder, recorded when the manager wakes.
    std::string filePath;
    SaveType saveType = SaveType::Local;

    SaveMgr();
    ~SaveMgr() override;

    void Dispose() override;
    void Awake() override;
    void InjectMembers(Injection::Injector& injector) override;

    // Local: the device's stored settings, with the device's id as the player id. Net: the save
    // backend named by the stored settings (NetSave::Settings) over the main HTTP client. False,
    // logged, when that backend cannot start; no backend is then selected.
    bool Init(SaveType type);
    // Selects a backend made by the caller.
    bool Init(SaveType type, std::unique_ptr<ISave> backend);

    void Login(const std::string& path, const std::string& content, TextCallback cbk,
               TextCallback onFailed = {});
    // filName is a save address (GameHelper::GetSaveUrl).
    void Save(const std::string& filName, const std::string& content, TextCallback onFailed = {});
    // Hands the backend's late save failures to their onFailed now (see ISave::DeliverFailures).
    void DeliverFailures();
    // Saves refused or not stored since the manager was made, as far as they were delivered.
    std::uint64_t SaveFailures() const { return *m_SaveFailures; }

    // The record under a load key, read at once; none without a backend, when the backend has no
    // synchronous load, or when the load failed.
    template <class T> std::optional<T> Load(const std::string& filName)
    {
        if (!m_ISave) return std::nullopt;
        const std::optional<LoadReply> reply = m_ISave->Load(filName);
        if (!reply) return std::nullopt;
        std::string error;
        return ReadRecord<T>(*m_ISave, filName, *reply, error);
    }

    // Hands cbk the record under a load key (a default one when nothing is stored). Without cbk
    // nothing is read. Without a backend nothing is read and cbk is not called (onFailed is).
    template <class T>
    void LoadAsync(const std::string& filName, engine::Action<T&> cbk, TextCallback onFailed = {})
    {
        if (!cbk) return;
        ISave* save = m_ISave.get();
        if (save == nullptr)
        {
            NoBackend("SaveMgr.LoadAsync: no save backend selected; " + engine::QuotedText(filName) +
                          " not read",
                      onFailed);
            return;
        }
        auto deliver = [save, filName, cbk, onFailed](const LoadReply& reply)
        {
            std::string error;
            std::optional<T> record = ReadRecord<T>(*save, filName, reply, error);
            if (record)
            {
                cbk(*record);
                return;
            }
            if (onFailed)
            {
                onFailed(error);
                return;
            }
            T fallback{};
            cbk(fallback);
        };
        save->LoadAsync(filName, deliver);
    }

    // The text stored under a load key is about to have a value replaced (why names it): keeps
    // it aside as the backend keeps unreadable texts. True when kept, or when nothing is stored;
    // false (logged) when it could not be read again (a backend without synchronous loads) or
    // not be kept (the backend then does not save over it).
    bool KeepStoredAside(const std::string& filName, const std::string& why);

private:
    // Shared with the failure callbacks, which may come after the manager is gone.
    std::shared_ptr<std::uint64_t> m_SaveFailures = std::make_shared<std::uint64_t>(0);
    template <class T>
    static std::optional<T> ReadRecord(ISave& save, const std::string& url, const LoadReply& reply,
                                       std::string& error)
    {
        switch (reply.status)
        {
        case LoadReply::Status::Failed:
            error = reply.error;
            return std::nullopt;
        case LoadReply::Status::Empty:
            return T{};
        case LoadReply::Status::Found:
            break;
        }
        const std::uint64_t memberErrors = RecordJson::MemberErrorCount();
        std::optional<T> record = RecordJson::FromText<T>(reply.text, "SaveMgr " + engine::QuotedText(url));
        if (record && RecordJson::MemberErrorCount() != memberErrors && !save.KeepDefaulted(url, reply.text))
        {
            error = "SaveMgr: the record under " + engine::QuotedText(url) +
                    " has members that could not be read";
            return std::nullopt;
        }
        if (record) return record;
        if (save.KeepUnreadable(url, reply.text)) return T{};
        error = "SaveMgr: the record under " + engine::QuotedText(url) + " is not readable";
        return std::nullopt;
    }

    static void NoBackend(const std::string& what, const TextCallback& onFailed);
};

} // namespace LumoFrameWork
