// The download half of the update check: groups of addresses, progress, install.
#include "startup/ContentUpdate/CheckUpdateMgr.h"

#include "core/LocalizationExtensions.h"
#include "core/helpers/GameHelperFormat.h"
#include "core/helpers/ToolsNotify.h"
#include "engine/content/ContentCache.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Log.h"
#include "engine/net/Crypto.h"
#include "startup/ContentUpdate/ContentHost.h"
#include "startup/ContentUpdate/StreamConverterRegistry.h"

#include <cmath>
#include <set>

namespace
{

// One file of a group on its way.
struct FileDownload
{
    // Points into a catalog, so that catalog must outlive the download.
    const RemoteEntry* entry = nullptr;
    std::shared_ptr<ContentFetch> fetch;
    // Set once the result has been handled, so later passes neither stage the file nor count its
    // bytes again.
    bool settled = false;
};

// Wait after each percent shown. Counting from 0 to 100 therefore takes at least about a second,
// however fast the files arrive.
constexpr float CountStepSeconds = 0.01f;

} // namespace

// A restart walks through the groups from the first again; files staged by an earlier attempt are
// skipped, so numbering restarts at 1 without fetching them twice.
void CheckUpdateMgr::StartUpdate()
{
    if (updateState != FinshState::PreUpdate) return;
    loadIndex = 1;
    if (m_Routine.IsRunning()) StopRoutine(m_Routine);
    m_Routine = StartRoutine(DownloadRoutine());
}

// Takes the groups one after another and installs after the last. Each failure past the first
// check returns to PreUpdate, so StartUpdate can be called again.
engine::Routine CheckUpdateMgr::DownloadRoutine()
{
    updateState = FinshState::Updating;
    // The locators come from the host: the first is looked for, never assumed.
    if (!updateCatalogsHandle || updateCatalogsHandle->empty() || !(*updateCatalogsHandle)[0])
    {
        engine::Log::Error("CheckUpdateMgr: there is no updated catalog to download from");
        updateState = FinshState::None;
        Raise(OnExceptionEvent);
        co_return;
    }
    const std::shared_ptr<RemoteCatalog> catalog = (*updateCatalogsHandle)[0];
    for (const std::vector<std::string>& group : Groups(catalog->Keys()))
    {
        // Sized just before the group runs, so a file staged for an earlier group no longer
        // counts.
        const std::optional<std::int64_t> size = GetDownloadSize(group);
        if (!size)
        {
            updateState = FinshState::PreUpdate;
            Raise(OnExceptionEvent);
            co_return;
        }
        // A group with nothing left to fetch is skipped and takes no number. This also keeps
        // DownloadGroup from dividing by a size of 0.
        if (*size <= 0) continue;
        // The routine writes its result through this reference; the local stays alive because the
        // co_await below lasts until the group ends.
        bool succeeded = false;
        co_await DownloadGroup(group, *size, succeeded);
        if (!succeeded)
        {
            // Installing now would leave the game without those files: nothing is installed,
            // and what was checked stays staged for the next attempt.
            engine::Log::Error("CheckUpdateMgr: download group " + std::to_string(loadIndex) +
                               " failed; the installed content is kept as it was");
            // The update still waits: StartUpdate takes it up again and fetches only the rest.
            updateState = FinshState::PreUpdate;
            Raise(OnExceptionEvent);
            co_return;
        }
    }
    if (!InstallUpdate())
    {
        updateState = FinshState::PreUpdate;
        Raise(OnExceptionEvent);
        co_return;
    }
    // From here on CheckException leaves the catalogs alone, so losing focus cannot bring the old
    // ones back.
    updateState = FinshState::Finish;
    CheckLog("更新完毕!");
    Raise(OnInitFinishEvent);
}

// Requests the group's missing files together, then polls them once a frame, staging each as it
// arrives. size must be the positive value GetDownloadSize gave for the same keys, since progress
// is measured against it.
engine::Routine CheckUpdateMgr::DownloadGroup(const std::vector<std::string>& keys, std::int64_t size,
                                              bool& succeeded)
{
    // This copy shares ownership of the catalogs, so the entry pointers below stay valid across
    // the waits even if updateCatalogsHandle is replaced.
    const std::vector<std::shared_ptr<RemoteCatalog>> locators = *updateCatalogsHandle;
    std::vector<FileDownload> files;
    std::set<std::string> asked;
    for (const std::string& key : keys)
    {
        const RemoteEntry* entry = nullptr;
        for (const auto& locator : locators)
            if ((entry = locator->Find(key)) != nullptr) break;
        // The same filter as in GetDownloadSize, so the files fetched add up to the size passed
        // in.
        if (entry == nullptr || !asked.insert(entry->file).second) continue;
        if (Cache().HasFile(Cache().StagingRoot(), *entry) || Cache().HasFile(CurrentRoot(), *entry))
            continue;
        files.push_back(FileDownload{entry, m_Host->Fetch(entry->file), false});
    }

    // Files already staged count nothing in the group's size, so the count starts at 0.
    const double startFraction = 0.0;
    const double remaining = 1.0 - startFraction;
    engine::Log::Info(LocalizationExtensions::FillPlaceholders(
        " startPercent:{0} 剩余：{1}",
        {GameHelper::ToString(startFraction), GameHelper::ToString(remaining)}));

    const std::string countText =
        LocalizationExtensions::FillPlaceholders("第{0}个文件,已下载: ", {std::to_string(loadIndex)});
    std::int64_t doneBytes = 0;
    int shown = 0;
    bool failed = false;
    while (true)
    {
        // Counted afresh on each pass; the loop ends when no transfer is open.
        std::size_t open = 0;
        for (FileDownload& file : files)
        {
            if (file.settled) continue;
            if (!file.fetch->IsDone())
            {
                ++open;
                continue;
            }
            file.settled = true;
            const RemoteEntry& entry = *file.entry;
            // The cache checks the size and digest before it stages anything.
            const std::string why =
                file.fetch->ok ? Cache().Stage(entry, file.fetch->body).Error : file.fetch->error;
            // clear alone would keep the capacity. A reply can be large and files holds each fetch
            // until the group ends, so the memory is given back here.
            file.fetch->body.clear();
            file.fetch->body.shrink_to_fit();
            if (!why.empty())
            {
                engine::Log::Error("CheckUpdateMgr: the file '" + entry.file + "' of '" + entry.address +
                                   "' is refused: " + why);
                failed = true;
                continue;
            }
            doneBytes += static_cast<std::int64_t>(entry.size);
        }
        // A refused file fails the group, but the transfers still on their way are let finish:
        // each one that arrives whole is checked and staged, so a retry fetches only the rest.
        if (open == 0) break;
        // No more progress is shown after a failure; the loop just waits for the open transfers.
        if (failed)
        {
            co_await engine::NextFrame{};
            continue;
        }

        // Bytes count once their file is staged: 1000000 of 3000000 give 0.333, and floor makes
        // that 33 percent.
        const double fraction = static_cast<double>(doneBytes) / static_cast<double>(size);
        const int target = static_cast<int>(std::floor((fraction - startFraction) / remaining * 100.0));
        // Steps through each percent instead of jumping. Files that finish during these waits are
        // picked up on the next pass.
        while (shown < target)
        {
            ++shown;
            DownloadLog(countText, static_cast<float>(shown));
            co_await engine::WaitForSeconds{CountStepSeconds};
        }
        co_await engine::NextFrame{};
    }
    // The loop breaks before showing the last file's progress, so the closing 100 comes from here.
    // The number moves on only after success, so the caller's error message names the group that
    // failed.
    if (!failed)
    {
        DownloadLog(
            LocalizationExtensions::FillPlaceholders("第{0}个文件,已下载完成: ", {std::to_string(loadIndex)}),
            100.0f);
        ++loadIndex;
    }
    succeeded = !failed;
}

// DownloadRoutine has already checked that a first catalog exists. False means that either the
// install or the opening of the new content failed.
bool CheckUpdateMgr::InstallUpdate()
{
    const std::shared_ptr<RemoteCatalog> catalog = (*updateCatalogsHandle)[0];
    // The digest is stored beside the catalog; without a check result it is computed from the
    // catalog's text.
    const std::string digest = checkForCatalogUpdateHandle ? checkForCatalogUpdateHandle->announced.Hex()
                                                           : engine::Crypto::Sha256Hex(catalog->Text());
    const std::vector<engine::ContentCacheFile> files(catalog->Entries().begin(), catalog->Entries().end());
    if (!Cache().Install(files, CurrentRoot(),
                         {{std::string(RemoteCatalog::CatalogFile), catalog->Text()},
                          {std::string(RemoteCatalog::HashFile), digest}}))
        return false;
    // The converter is set before Initialize opens the content. A name for which the registry
    // creates nothing leaves the current processor in place.
    if (!catalog->Converter().empty())
    {
        if (auto converter = StreamConverterRegistry::Create(catalog->Converter()))
            engine::ContentSystem::SetStreamProcessor(std::move(converter));
    }
    // Opens the cache folder, which may differ from the root the content was read from until now.
    if (!engine::ContentSystem::Initialize(Cache().CacheRoot()))
    {
        engine::Log::Error("CheckUpdateMgr: the installed content cannot be opened");
        return false;
    }
    return true;
}
