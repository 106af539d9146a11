/*
 * Runs the checking half of a content update as frame-stepped routines. Init waits for the content
 * system, lets the cache recover and enters the catalog step, which compares the digest the host
 * announces with the installed catalog, backs up the catalogs, then fetches, checks and sizes the
 * new one. Success sets updateState to PreUpdate, the state StartUpdate requires; a failed step
 * raises OnExceptionEvent and ends the routine. One handle, m_Routine, carries either the check or
 * the download, so starting one stops the other. Losing focus or being destroyed during an update
 * puts the backed-up catalogs back.
 */
#include "startup/ContentUpdate/CheckUpdateMgr.h"

#include "core/LocalizationExtensions.h"
#include "core/helpers/GameHelperFormat.h"
#include "core/helpers/ToolsNotify.h"
#include "engine/content/ContentCache.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "startup/ContentUpdate/ContentHost.h"

#include <cmath>
#include <set>

namespace fs = std::filesystem;

namespace
{

// ContentHash::Parse is given the trimmed text because a digest file often ends in a line break,
// which is no part of the digest. Text made of blanks alone becomes empty.
std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

CheckUpdateMgr::CheckUpdateMgr() = default;

CheckUpdateMgr::~CheckUpdateMgr() = default;

void CheckUpdateMgr::Awake()
{
    m_FocusChanged = engine::Application::FocusChanged().Connect(
        engine::Action<bool>(this, &CheckUpdateMgr::OnFocusChanged));
}

void CheckUpdateMgr::OnDestroy()
{
    m_FocusChanged.Disconnect();
    CheckException();
}

void CheckUpdateMgr::OnFocusChanged(bool focused)
{
    if (!focused) CheckException();
}

fs::path CheckUpdateMgr::DataFolder() const
{
    return engine::DataFolder::Current();
}

fs::path CheckUpdateMgr::CurrentRoot() const
{
    return engine::ContentSystem::Root();
}

// Built on first use; the cache keeps the data folder of that first call for the life of this
// object.
engine::ContentCache& CheckUpdateMgr::Cache()
{
    if (!m_Cache) m_Cache = std::make_unique<engine::ContentCache>(DataFolder());
    return *m_Cache;
}

bool CheckUpdateMgr::IsRunning() const
{
    return m_Routine.IsRunning();
}

void CheckUpdateMgr::Raise(const engine::Signal<CheckUpdateMgr>& event)
{
    Tools::Notify(event.Handlers());
}

void CheckUpdateMgr::CheckLog(const std::string& info)
{
    Tools::Notify(OnCheckInfoEvent.Handlers(), info);
}

void CheckUpdateMgr::DownloadLog(const std::string& info, float percent)
{
    Tools::Notify(OnDownloadEvent.Handlers(), info, percent);
}

// The text is dropped: listeners of OnExceptionEvent learn that a step failed, not why.
void CheckUpdateMgr::HandleException(const std::string&)
{
    Raise(OnExceptionEvent);
}

void CheckUpdateMgr::Log(const std::string&) {}

// 1572864 bytes are 1.5 MB, scaled to 150 and back to 1.5. 5000 bytes scale to about 0.48, round
// to 0 and are shown as 0.1, so a small download never reads as nothing.
float CheckUpdateMgr::Btye2Mb(std::int64_t bsize)
{
    // nearbyint rounds half to even in the default rounding mode.
    const float megabytes = std::nearbyint(static_cast<float>(bsize) / B2M * 100.0f) / 100.0f;
    return megabytes == 0.0f ? 0.1f : megabytes;
}

std::vector<std::vector<std::string>> CheckUpdateMgr::Groups(const std::vector<std::string>& keys)
{
    std::vector<std::vector<std::string>> groups;
    // 250 keys give the ranges 0-100, 100-200 and 200-250; the min keeps the last group inside the
    // list. No keys give no groups.
    for (std::size_t start = 0; start < keys.size(); start += GroupSize)
    {
        const std::size_t end = std::min(keys.size(), start + static_cast<std::size_t>(GroupSize));
        groups.emplace_back(keys.begin() + static_cast<std::ptrdiff_t>(start),
                            keys.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return groups;
}

void CheckUpdateMgr::Init()
{
    if (m_Routine.IsRunning()) StopRoutine(m_Routine);
    m_Routine = StartRoutine(CheckRoutine());
}

// The restore has to come before the catalog step, which deletes the backup folder and fills it
// again from checkPath. Unlike Init, this neither resets updateState itself nor runs the cache's
// Recover.
void CheckUpdateMgr::Retry()
{
    CheckException();
    if (m_Routine.IsRunning()) StopRoutine(m_Routine);
    m_Routine = StartRoutine(CatalogStep());
}

engine::Routine CheckUpdateMgr::CheckRoutine()
{
    // With the state at None, CheckException does nothing while the first check runs, so a loss of
    // focus leaves the catalogs alone.
    updateState = FinshState::None;
    co_await engine::WaitUntil{[] { return engine::ContentSystem::IsInitialized(); }};
    Cache().Recover();
    co_await CatalogStep();
}

engine::Routine CheckUpdateMgr::CatalogStep()
{
    CheckLog("开始检测配置文件");
    co_await engine::WaitUntil{[] { return engine::ContentSystem::IsInitialized(); }};
    checkPath = Cache().CacheRoot().string();
    cataLogCopyPath = (DataFolder() / "copy").string();
    // The host is kept between checks while its URL stays the same. caFile is read only when a
    // host is made, so it must be set before the first check against that URL.
    if (!m_Host || m_Host->BaseUrl() != contentHostUrl)
    {
        m_Host = std::make_unique<ContentHost>(contentHostUrl);
        if (!caFile.empty()) m_Host->SetCaFile(caFile);
    }
    if (!m_Host->IsValid())
    {
        engine::Log::Error("CheckUpdateMgr: no content host to check against");
        Raise(OnExceptionEvent);
        co_return;
    }

    // The catalog check: the digest the host announces against the installed catalog's.
    const std::shared_ptr<ContentFetch> announcement = m_Host->Fetch(RemoteCatalog::HashFile);
    co_await *announcement;
    if (!announcement->ok)
    {
        engine::Log::Error("CheckUpdateMgr: the catalog check failed: " + announcement->error);
        Raise(OnExceptionEvent);
        co_return;
    }
    const std::optional<engine::ContentHash> announced =
        engine::ContentHash::Parse(engine::ContentHash::Kind::Sha256, Trimmed(announcement->body));
    if (!announced)
    {
        engine::Log::Error("CheckUpdateMgr: the host's catalog digest is not a SHA-256 digest");
        Raise(OnExceptionEvent);
        co_return;
    }
    // An installed catalog that reads as empty counts as changed, which leads to a full check
    // against the host's catalog.
    const std::string installed =
        engine::ContentCache::ReadWhole(CurrentRoot() / std::string(RemoteCatalog::CatalogFile));
    CatalogCheck check{{}, *announced};
    if (installed.empty() || !announced->Matches(installed))
        check.catalogs.emplace_back(RemoteCatalog::CatalogFile);
    checkForCatalogUpdateHandle = check;

    if (check.catalogs.empty())
    {
        // Handles from an earlier check are dropped, so no outdated catalog remains to download
        // from.
        checkForCatalogUpdateHandle.reset();
        updateCatalogsHandle.reset();
        CheckLog("已经是最新版本");
        Tools::Notify(OnCheckResultEvent.Handlers(), false);
        Raise(OnInitFinishEvent);
        co_return;
    }

    CheckLog("检查配置文件...");
    // The backup holds exactly the catalogs of now, nothing left from an earlier one.
    engine::ContentCache::RemoveFolder(cataLogCopyPath);
    ReplaceCatalog(checkPath, cataLogCopyPath);

    const std::shared_ptr<ContentFetch> download = m_Host->Fetch(RemoteCatalog::CatalogFile);
    co_await *download;
    if (!download->ok)
    {
        engine::Log::Error("CheckUpdateMgr: the catalog update failed: " + download->error);
        Raise(OnExceptionEvent);
        co_return;
    }
    if (!announced->Matches(download->body))
    {
        engine::Log::Error(
            "CheckUpdateMgr: the downloaded catalog does not match the digest its host announced");
        Raise(OnExceptionEvent);
        co_return;
    }
    // The body is moved into the parser after its digest matched; download->body must not be read
    // below this point.
    std::shared_ptr<RemoteCatalog> catalog =
        RemoteCatalog::Parse(std::move(download->body), m_Host->BaseUrl() + "/catalog.json");
    if (!catalog)
    {
        Raise(OnExceptionEvent);
        co_return;
    }
    updateCatalogsHandle = std::vector<std::shared_ptr<RemoteCatalog>>{catalog};

    std::vector<std::string> keys;
    for (const auto& locator : *updateCatalogsHandle)
        for (std::string& key : locator->Keys())
            keys.push_back(std::move(key));
    // Sizes the whole catalog at once for the message below; the download sizes each group again
    // when it gets there.
    const std::optional<std::int64_t> size = GetDownloadSize(keys);
    if (!size)
    {
        Raise(OnExceptionEvent);
        co_return;
    }
    // Only a catalog that is in and checked is an update: a failed step above leaves the state
    // at None, where the check can run again, and StartUpdate has nothing to start.
    updateState = FinshState::PreUpdate;
    // The state is set before this notice because StartUpdate ignores calls in any state but
    // PreUpdate.
    Tools::Notify(OnCheckResultEvent.Handlers(), true);
    CheckLog(LocalizationExtensions::FillPlaceholders("需要更新资源：{0}Mb",
                                                      {GameHelper::ToString(Btye2Mb(*size))}));
}

std::optional<std::int64_t> CheckUpdateMgr::GetDownloadSize(const std::vector<std::string>& keys)
{
    if (!updateCatalogsHandle || updateCatalogsHandle->empty())
    {
        engine::Log::Error("CheckUpdateMgr: there is no updated catalog to size a download from");
        return std::nullopt;
    }
    // Several addresses may share one file. Its name is remembered here so that two addresses of a
    // 10-byte file add 10 bytes, not 20.
    std::set<std::string> counted;
    std::int64_t size = 0;
    for (const std::string& key : keys)
    {
        const RemoteEntry* entry = nullptr;
        for (const auto& locator : *updateCatalogsHandle)
            if ((entry = locator->Find(key)) != nullptr) break;
        if (entry == nullptr)
        {
            engine::Log::Error("CheckUpdateMgr: the address '" + key + "' is in no updated catalog");
            return std::nullopt;
        }
        if (!counted.insert(entry->file).second) continue;
        if (Cache().HasFile(Cache().StagingRoot(), *entry) || Cache().HasFile(CurrentRoot(), *entry))
            continue;
        size += static_cast<std::int64_t>(entry->size);
    }
    return size;
}

void CheckUpdateMgr::ReplaceCatalog(const std::string& oldPath, const std::string& newPath)
{
    const std::string error = engine::ContentCache::CopyTopFiles(oldPath, newPath);
    if (!error.empty())
    {
        engine::Log::Error("CheckUpdateMgr: copying the catalogs of '" + oldPath + "' to '" + newPath +
                           "' failed: " + error);
        Raise(OnExceptionEvent);
    }
}

// Also true before the catalog step has chosen a backup path. Otherwise the call has a side
// effect: it makes the folder before looking into it.
bool CheckUpdateMgr::IsFirstCopy()
{
    if (cataLogCopyPath.empty()) return true;
    engine::ContentCache::MakeFolder(cataLogCopyPath);
    return !engine::ContentCache::HasTopFiles(cataLogCopyPath);
}

void CheckUpdateMgr::CheckException()
{
    // After Finish the backup is older than the installed catalog, so restoring it would undo the
    // update. In the two states let through, the catalog step has already set both paths.
    if (updateState != FinshState::PreUpdate && updateState != FinshState::Updating) return;
    if (!IsFirstCopy())
    {
        // The state stays as it is after a restore, so an update that was waiting can still be
        // started.
        ReplaceCatalog(cataLogCopyPath, checkPath);
        return;
    }
    engine::ContentCache::RemoveTopFiles(checkPath);
    updateState = FinshState::None;
}
