#pragma once

#include "core/injection/Singleton.h"
#include "engine/content/ContentHash.h"
#include "engine/core/Signal.h"
#include "engine/core/Routine.h"
#include "engine/core/Connection.h"
#include "startup/ContentUpdate/RemoteCatalog.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ContentHost;
struct ContentFetch;

namespace engine
{
class ContentCache;
}

// Compares the installed content's catalog with the one on the content host and, when it
// changed, downloads the changed files in groups of 100 addresses with progress messages.
// Nothing is used before it is checked: the catalog against the digest the host announces
// ("catalog.hash"), every file against the size and digest its catalog entry gives. Files go
// to a staging folder inside the data folder and replace the installed content in one step,
// only once every one of them is in; any failure leaves the installed content as it was.
//
// Main thread only: the check and the download are frame-stepped routines on this object.
class CheckUpdateMgr : public LumoFrameWork::Singleton<CheckUpdateMgr>
{
public:
    enum class FinshState
    {
        None = 0,
        PreUpdate = 1, // newer catalogs found, download not begun
        Updating = 2,
        Finish = 3
    };

    // What the catalog check found: the catalogs that changed (empty: none).
    struct CatalogCheck
    {
        std::vector<std::string> catalogs;
        // The digest the host announces for its catalog.
        engine::ContentHash announced;
    };

    // Progress messages of the check.
    engine::Signal<CheckUpdateMgr, std::string> OnCheckInfoEvent;
    // Download progress: a text and a percent.
    engine::Signal<CheckUpdateMgr, std::string, float> OnDownloadEvent;
    // The content is current; the game may start.
    engine::Signal<CheckUpdateMgr> OnInitFinishEvent;
    // A step failed.
    engine::Signal<CheckUpdateMgr> OnExceptionEvent;
    // true: an update is available; false: none.
    engine::Signal<CheckUpdateMgr, bool> OnCheckResultEvent;

    // Number of the download group shown in messages.
    std::int32_t loadIndex = 1;
    // The installed download's folder (its top-level files are the catalogs).
    std::string checkPath;
    // The backup folder of the catalogs.
    std::string cataLogCopyPath;
    FinshState updateState = FinshState::None;
    std::optional<CatalogCheck> checkForCatalogUpdateHandle;
    // The updated catalogs, checked.
    std::optional<std::vector<std::shared_ptr<RemoteCatalog>>> updateCatalogsHandle;
    static constexpr float B2M = 1048576.0f;
    static constexpr std::int32_t GroupSize = 100;

    // The content host's base URL (http:// or https://); without one the check fails.
    std::string contentHostUrl;
    // Trusted certificates for a host with its own certificate (empty: the system's).
    std::string caFile;

    CheckUpdateMgr();
    ~CheckUpdateMgr() override;

    // Subscribes to the focus notice; an interrupted update is undone when focus goes.
    void Awake() override;
    void OnDestroy() override;

    // Starts the check.
    void Init();
    // Starts the download while an update waits for it (PreUpdate); otherwise nothing.
    void StartUpdate();
    // Restores the catalogs and checks again from the catalog step.
    void Retry();
    // While an update is under way: puts the backed-up catalogs back (or, with no backup,
    // forgets the catalog cache and goes back to None).
    void CheckException();
    // Copies every file of oldPath into newPath (created when missing); nothing when oldPath
    // does not exist. A file error raises OnExceptionEvent.
    void ReplaceCatalog(const std::string& oldPath, const std::string& newPath);
    // Creates the backup folder when missing; true when it holds no file.
    bool IsFirstCopy();
    // Bytes as megabytes rounded to 2 decimals (ties to even); 0 becomes 0.1.
    static float Btye2Mb(std::int64_t bsize);

    void CheckLog(const std::string& info);
    void DownloadLog(const std::string& info, float percent);
    void HandleException(const std::string& info1);
    void Log(const std::string& info1);

    // The bytes still to download for these addresses of the updated catalog (files already
    // installed or staged with the right digest count nothing); none for an address the
    // catalog does not have.
    std::optional<std::int64_t> GetDownloadSize(const std::vector<std::string>& keys);
    // The addresses cut into groups of GroupSize, in order.
    static std::vector<std::vector<std::string>> Groups(const std::vector<std::string>& keys);

    bool IsRunning() const;

private:
    engine::Routine CheckRoutine();
    engine::Routine DownloadRoutine();
    engine::Routine CatalogStep();
    // Downloads the files of one group; false when one failed (logged).
    engine::Routine DownloadGroup(const std::vector<std::string>& keys, std::int64_t size, bool& succeeded);
    bool InstallUpdate();
    void Raise(const engine::Signal<CheckUpdateMgr>& event);
    void OnFocusChanged(bool focused);
    std::filesystem::path CurrentRoot() const;
    std::filesystem::path DataFolder() const;
    engine::ContentCache& Cache();

    std::unique_ptr<ContentHost> m_Host;
    std::unique_ptr<engine::ContentCache> m_Cache;
    engine::RoutineHandle m_Routine;
    engine::Connection m_FocusChanged;
    // Bytes of the group running now: done so far and in all.
    std::int64_t m_GroupDone = 0;
};
