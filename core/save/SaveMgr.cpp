/*
 * Routes login, save and keep-aside calls to one selected backend and passes failures back through
 * the callbacks. Init selects that backend and must succeed first; until then, and after Dispose,
 * m_ISave is null and calls reach no store. Login and Save wrap the caller's callbacks before
 * handing them on, so a failed login without onFailed still reaches cbk and a failed save is
 * counted.
 */
#include "core/save/SaveMgr.h"

#include "core/assets/AssetMgr.h"
#include "core/injection/Injector.h"
#include "core/save/LocalSave.h"
#include "core/save/NetSave.h"
#include "core/save/UserMsg.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/StoredSettings.h"

#include <utility>

namespace LumoFrameWork
{
namespace
{

// The device's id as the platform keeps it: from the data folder, else as the platform driver
// handed it over.
std::string DeviceIdOfThisDevice()
{
    const std::filesystem::path& folder = engine::DataFolder::Current();
    if (!folder.empty()) return LocalSave::DeviceIdOf(folder, engine::StoredSettings::Main());
    return UserMsg::OpenId;
}

} // namespace

SaveMgr::SaveMgr() = default;
SaveMgr::~SaveMgr() = default;

void SaveMgr::Dispose()
{
    _assetMgr = nullptr;
    m_ISave.reset();
}

void SaveMgr::Awake()
{
    filePath = engine::DataFolder::Current().string();
}

void SaveMgr::InjectMembers(Injection::Injector& injector)
{
    injector.Member(_assetMgr);
}

bool SaveMgr::Init(SaveType type)
{
    switch (type)
    {
    case SaveType::Local:
        return Init(type,
                    std::make_unique<LocalSave>(engine::StoredSettings::Main(), DeviceIdOfThisDevice()));
    case SaveType::Net:
        return Init(type, NetSave::Create(NetSave::Settings::Read(engine::StoredSettings::Main()),
                                          engine::HttpClient::Main()));
    }
    // Reached only by a value outside the enum; a backend selected earlier stays in place.
    engine::Log::Error("SaveMgr.Init: unknown save type " + std::to_string(static_cast<int>(type)));
    return false;
}

bool SaveMgr::Init(SaveType type, std::unique_ptr<ISave> backend)
{
    // Both members are overwritten even when backend is null, so a failed start drops the old
    // backend, and m_ISave, not saveType, tells whether one is selected.
    saveType = type;
    m_ISave = std::move(backend);
    if (!m_ISave)
    {
        engine::Log::Error("SaveMgr.Init: the save backend could not start; no backend is selected");
        return false;
    }
    return true;
}

void SaveMgr::Login(const std::string& path, const std::string& content, TextCallback cbk,
                    TextCallback onFailed)
{
    TextCallback failed = [cbk, onFailed](const std::string& error)
    {
        if (onFailed)
            onFailed(error);
        else if (cbk)
            cbk(std::string());
    };
    if (!m_ISave)
    {
        // Passes the wrapper, not onFailed itself, so a caller that gave only cbk still gets the
        // empty text here.
        NoBackend("SaveMgr.Login: no save backend selected; nobody to log in with", failed);
        return;
    }
    m_ISave->Login(path, content, cbk, failed);
}

void SaveMgr::Save(const std::string& filName, const std::string& content, TextCallback onFailed)
{
    if (!m_ISave)
    {
        // This refusal is not added to m_SaveFailures, which counts only failures the backend
        // reports.
        NoBackend("SaveMgr.Save: no save backend selected; nothing saved", onFailed);
        return;
    }
    m_ISave->Save(filName, content,
                  [failures = m_SaveFailures, onFailed](const std::string& error)
                  {
                      // Counted before onFailed runs, so a callback that reads SaveFailures()
                      // finds this failure included.
                      ++*failures;
                      if (onFailed) onFailed(error);
                  });
}

void SaveMgr::DeliverFailures()
{
    if (m_ISave) m_ISave->DeliverFailures();
}

bool SaveMgr::KeepStoredAside(const std::string& filName, const std::string& why)
{
    if (!m_ISave)
    {
        engine::Log::Error("SaveMgr.KeepStoredAside: no save backend selected; " +
                           engine::QuotedText(filName) + " not kept aside");
        return false;
    }
    const std::optional<LoadReply> reply = m_ISave->Load(filName);
    // An absent reply, from a backend without synchronous loads, is treated like a failed read:
    // there is no text to hand to KeepAside.
    if (!reply || reply->status == LoadReply::Status::Failed)
    {
        engine::Log::Error("SaveMgr.KeepStoredAside: the text under " + engine::QuotedText(filName) +
                           " could not be read again to keep it aside (" + why + ")");
        return false;
    }
    // Nothing is stored, so nothing can be lost by the replacement.
    if (reply->status == LoadReply::Status::Empty) return true;
    return m_ISave->KeepAside(filName, reply->text, why);
}

void SaveMgr::NoBackend(const std::string& what, const TextCallback& onFailed)
{
    engine::Log::Error(what);
    if (onFailed) onFailed(what);
}

} // namespace LumoFrameWork
