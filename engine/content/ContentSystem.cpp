/*
 * Keeps one process-wide table of cache slots by address and settles load requests against it.
 * Attach ties a request to a slot and counts a reference; Complete loads the slot if it is still
 * pending, checks the asset's kind and runs the callbacks, either from Pump for queued requests or
 * at once for blocking ones. Uncount gives references back and drops slots that reach zero, unless
 * a hold delays it. Initialize must succeed before loads are accepted, and Shutdown raises the
 * generation so that requests of the old session no longer touch the new one's table.
 */
#include "engine/content/ContentSystem.h"

#include "engine/content/Asset.h"
#include "engine/content/AssetFactory.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/IStreamProcessor.h"
#include "engine/core/Log.h"
#include "engine/core/QuotedText.h"

#include <deque>
#include <future>
#include <map>

namespace engine
{

namespace detail
{

// The cache slot of one address: loaded once, shared by every request of the address.
struct ContentEntry
{
    // A slot leaves Pending once, in LoadEntry, and does not go back; trying an address again
    // means making a new slot. Slots for unknown addresses are set to Failed by Attach.
    enum class State
    {
        Pending,
        Loaded,
        Failed
    };

    // A copy, so the slot does not depend on the catalog, which Shutdown clears.
    CatalogEntry catalog;
    State state = State::Pending;
    std::shared_ptr<Asset> asset;
    // Number of requests with `counted` set on this slot.
    int references = 0;
    // The asset being made ahead on a thread of its own (LoadAhead), taken by the slot's load.
    std::future<std::shared_ptr<Asset>> making;
};

} // namespace detail

namespace
{

using detail::ContentEntry;
using detail::ContentRequest;

// The processor and the hold count outlive Shutdown; the rest belongs to one session.
struct SystemState
{
    bool initialized = false;
    // Stamped on each request by Attach. It starts at 1 and goes up, so the 0 given by FailAtOnce
    // matches no session.
    std::uint64_t generation = 1;
    ContentRoot root;
    Catalog catalog;
    // Requests point to their slot as well, so a slot can outlive its place here and a newer one
    // can take the address. That is why each erase first compares the pointer. std::less<> allows
    // look-ups by string_view.
    std::map<std::string, std::shared_ptr<ContentEntry>, std::less<>> entries;
    std::deque<std::shared_ptr<ContentRequest>> queue;
    // The requests the running pump is completing, so Shutdown can end them too.
    std::vector<std::shared_ptr<ContentRequest>> inFlight;
    bool pumping = false;
    std::shared_ptr<IStreamProcessor> processor;
    // While a hold is open, slots whose last reference goes stay cached until it closes.
    int holds = 0;
    std::vector<std::shared_ptr<ContentEntry>> held;
};

SystemState& State()
{
    static SystemState state;
    return state;
}

bool IsCurrent(const ContentRequest& request)
{
    return request.generation == State().generation;
}

// Gives back the reference a request holds; the cache slot goes when nobody holds it.
void Uncount(ContentRequest& request)
{
    // Makes a second call harmless, which matters because a request that failed in Complete is
    // usually released later too.
    if (!request.counted || !request.entry) return;
    request.counted = false;
    ContentEntry& entry = *request.entry;
    // The decrement comes first and happens for old requests too, but those stop here: their slot
    // is no longer in the table.
    if (--entry.references > 0 || !IsCurrent(request)) return;
    // Parked at zero but still in the table, so a load during the hold finds it again. The same
    // slot may be parked several times; EndHold copes with that.
    if (State().holds > 0)
    {
        State().held.push_back(request.entry);
        return;
    }
    auto& entries = State().entries;
    const auto it = entries.find(request.address);
    if (it != entries.end() && it->second == request.entry) entries.erase(it);
    entry.asset.reset();
}

void LoadEntry(const std::shared_ptr<ContentEntry>& entry)
{
    SystemState& state = State();
    // get() waits for the thread if it is still at work and leaves the future invalid, so what was
    // made ahead is taken once.
    entry->asset = entry->making.valid()
                       ? entry->making.get()
                       : AssetFactory::Make(entry->catalog, state.root, state.processor.get());
    entry->state = entry->asset ? ContentEntry::State::Loaded : ContentEntry::State::Failed;
    if (entry->state == ContentEntry::State::Failed)
    {
        // Forgotten at once, so a later request tries the file again.
        const auto it = state.entries.find(entry->catalog.address);
        // Requests already attached keep the slot by pointer: with two queued for a broken file,
        // the first reads it and fails, the second fails from the same slot without reading again.
        // Only a request attached later gets a new slot.
        if (it != state.entries.end() && it->second == entry) state.entries.erase(it);
    }
}

// Ties a new request to its address: counts a reference on the address's slot, or gives it a
// failed slot of its own when the address is unknown.
void Attach(ContentRequest& request, std::string_view address)
{
    SystemState& state = State();
    request.address = std::string(address);
    request.generation = state.generation;
    // A slot is shared whether it is loaded or still pending, so a blocking load and a queued one
    // of the same address read the file once.
    if (const auto it = state.entries.find(address); it != state.entries.end())
        request.entry = it->second;
    else if (const CatalogEntry* catalogEntry = state.catalog.Find(address))
    {
        request.entry = std::make_shared<ContentEntry>();
        request.entry->catalog = *catalogEntry;
        state.entries.emplace(request.address, request.entry);
    }
    else
    {
        Log::Error("ContentSystem: unknown address " + QuotedText(address, '\''));
        // Neither put in the table nor counted, so ReferenceCount stays 0 for the address. A
        // queued request still fails through Complete, in its turn and with its callbacks.
        request.entry = std::make_shared<ContentEntry>();
        request.entry->catalog.address = request.address;
        request.entry->state = ContentEntry::State::Failed;
        return;
    }
    ++request.entry->references;
    request.counted = true;
}

// Settles the request without a slot and without running callbacks; callers must not pass it on to
// Complete.
void FailAtOnce(ContentRequest& request, std::string_view address, std::string_view why)
{
    Log::Error("ContentSystem: load of " + QuotedText(address, '\'') + " " + std::string(why));
    request.address = std::string(address);
    request.generation = 0;
    request.status = ContentStatus::Failed;
    request.done = true;
}

// Attach, once the system is initialised; before, nothing would ever complete the request, so it
// fails at once (false).
bool AttachStarted(ContentRequest& request, std::string_view address)
{
    if (!State().initialized)
    {
        FailAtOnce(request, address, "before the content system is initialised");
        return false;
    }
    Attach(request, address);
    return true;
}

// Settles a request from its slot (loading the slot first if needed) and runs its callbacks.
void Complete(ContentRequest& request)
{
    const std::shared_ptr<ContentEntry> entry = request.entry;
    if (entry->state == ContentEntry::State::Pending) LoadEntry(entry);
    // The slot stays Loaded when the kind is wrong: only this request fails, and others asking for
    // the right kind still succeed.
    if (entry->state == ContentEntry::State::Loaded && request.Accepts(*entry->asset))
    {
        request.status = ContentStatus::Succeeded;
        request.result = entry->asset;
    }
    else
    {
        if (entry->state == ContentEntry::State::Loaded)
            Log::Error("ContentSystem: address " + QuotedText(request.address, '\'') + " holds a '" +
                       entry->catalog.type + "' asset, which is not the kind of asset asked for");
        request.status = ContentStatus::Failed;
        Uncount(request);
    }
    // Set before the callbacks, so a callback sees a finished request and completing it again from
    // there does nothing.
    request.done = true;
    request.RunCallbacks();
}

} // namespace

namespace detail
{

void ReleaseContentRequest(ContentRequest& request)
{
    // The flag is set before anything is dropped, so a repeated release cannot give the reference
    // back twice. A released request may still sit in the queue; Pump skips it.
    if (request.released) return;
    request.released = true;
    request.DropCallbacks();
    request.result.reset();
    Uncount(request);
}

void CompleteContentRequestNow(ContentRequest& request)
{
    // The request is not taken out of the queue; Pump later passes over it because it is done.
    if (request.released || request.done || !IsCurrent(request)) return;
    Complete(request);
}

void ReportContentCallbackError(const std::string& address, std::string_view what)
{
    Log::Error("ContentSystem: a completion callback of " + QuotedText(address, '\'') +
               " failed: " + std::string(what));
}

} // namespace detail

bool ContentSystem::Initialize(const std::filesystem::path& root)
{
    if (State().initialized)
    {
        Log::Info("ContentSystem: starting over with content folder '" + root.string() + "'");
        Shutdown();
    }
    SystemState& state = State();
    if (!state.root.Set(root)) return false;
    const std::filesystem::path catalogFile = state.root.Folder() / "catalog.json";
    if (!state.catalog.LoadFile(catalogFile))
    {
        // Set has succeeded by now, so the root is undone by hand, or Root would name a folder
        // that has no catalog.
        state.root.Clear();
        return false;
    }
    // Set last: AttachStarted accepts loads from here on.
    state.initialized = true;
    Log::Info("ContentSystem: " + std::to_string(state.catalog.Size()) + " addresses in '" +
              catalogFile.string() + "'");
    return true;
}

void ContentSystem::BeginHold()
{
    ++State().holds;
}

void ContentSystem::EndHold()
{
    SystemState& state = State();
    // Only the outermost EndHold goes on: 2 becomes 1 and returns, 1 becomes 0 and drops. A call
    // with no open hold returns before the decrement, so the count stays at 0 or above.
    if (state.holds <= 0 || --state.holds > 0) return;
    std::vector<std::shared_ptr<ContentEntry>> held;
    // Taken out first, so the list being walked cannot change while assets are destroyed.
    held.swap(state.held);
    for (const auto& entry : held)
    {
        // Loaded again during the hold and still in use; its last release will drop it.
        if (entry->references > 0) continue;
        const auto it = state.entries.find(entry->catalog.address);
        if (it != state.entries.end() && it->second == entry) state.entries.erase(it);
        entry->asset.reset();
    }
}

void ContentSystem::Shutdown()
{
    SystemState& state = State();
    // Raised before anything is torn down, so IsCurrent is already false for every request made so
    // far.
    ++state.generation;
    auto endPending = [](const std::shared_ptr<ContentRequest>& request)
    {
        if (request->done || request->released) return;
        request->DropCallbacks();
        request->status = ContentStatus::Failed;
        request->done = true;
        // The table goes as a whole below, so there is no reference left to give back.
        request->counted = false;
    };
    for (const auto& request : state.queue)
        endPending(request);
    for (const auto& request : state.inFlight)
        endPending(request);
    state.queue.clear();
    state.inFlight.clear();
    state.held.clear();
    // Requests may keep slots alive past the clear, so the assets are let go explicitly. A handle
    // that succeeded still has its own pointer in `result`.
    for (auto& [address, entry] : state.entries)
        entry->asset.reset();
    state.entries.clear();
    state.catalog.Clear();
    state.root.Clear();
    state.initialized = false;
}

bool ContentSystem::IsInitialized()
{
    return State().initialized;
}

const std::filesystem::path& ContentSystem::Root()
{
    return State().root.Folder();
}

const Catalog& ContentSystem::GetCatalog()
{
    return State().catalog;
}

bool ContentSystem::Exists(std::string_view address)
{
    return State().catalog.Contains(address);
}

std::vector<std::string> ContentSystem::AddressesOfType(std::string_view type)
{
    return State().catalog.AddressesOfType(type);
}

void ContentSystem::Enqueue(std::shared_ptr<detail::ContentRequest> request, std::string_view address)
{
    if (!AttachStarted(*request, address)) return;
    // The queue shares ownership, so the request exists until its pump even if the caller drops
    // its handle.
    State().queue.push_back(std::move(request));
}

void ContentSystem::LoadNow(std::shared_ptr<detail::ContentRequest> request, std::string_view address)
{
    if (!AttachStarted(*request, address)) return;
    Complete(*request);
}

void ContentSystem::MakeAhead(std::shared_ptr<detail::ContentRequest> request, std::string_view address)
{
    if (!AttachStarted(*request, address)) return;
    if (!request->counted)
    {
        // An unknown address (logged): nothing to hold or make.
        request->status = ContentStatus::Failed;
        request->done = true;
        return;
    }
    ContentEntry& entry = *request->entry;
    // Nothing to start when the asset is there, a thread is already making it, or the entry is a
    // bundle, which needs the stream processor. The request keeps its reference in each case, and
    // the slot stays pending until a load takes the future.
    if (entry.state != ContentEntry::State::Pending || entry.making.valid() || entry.catalog.bundle) return;
    const SystemState& state = State();
    // Its own copies of the entry and the root: a Shutdown meanwhile changes neither, and the
    // slot waits for the thread before it goes.
    entry.making = std::async(std::launch::async, [catalog = entry.catalog, root = state.root]
                              { return AssetFactory::Make(catalog, root, nullptr); });
}

void ContentSystem::Pump()
{
    SystemState& state = State();
    // A callback that calls Pump gets nothing done here; otherwise it would overwrite the batch
    // being walked.
    if (state.pumping || state.queue.empty()) return;
    state.pumping = true;
    const std::uint64_t generation = state.generation;
    // The batch is moved out of the queue: with A and B in it, a load C requested by A's callback
    // lands in the emptied queue and waits for the next pump.
    state.inFlight.assign(std::make_move_iterator(state.queue.begin()),
                          std::make_move_iterator(state.queue.end()));
    state.queue.clear();
    // Indexed: callbacks may append to the queue (next pump) but never to this batch.
    for (std::size_t i = 0; i < state.inFlight.size(); ++i)
    {
        // A copy, because a Shutdown from a callback clears inFlight while this request is still
        // in use.
        const std::shared_ptr<ContentRequest> request = state.inFlight[i];
        if (request->released || request->done) continue;
        Complete(*request);
        if (state.generation != generation) break; // shut down from a callback; Shutdown has settled the rest
    }
    state.inFlight.clear();
    state.pumping = false;
}

// Counts the queue alone, so during a pump the batch being completed is not included. With three
// queued, one of them released and one completed early, the result is 1.
std::size_t ContentSystem::PendingCount()
{
    std::size_t count = 0;
    for (const auto& request : State().queue)
        count += (request->done || request->released) ? 0 : 1;
    return count;
}

int ContentSystem::ReferenceCount(std::string_view address)
{
    const auto& entries = State().entries;
    const auto it = entries.find(address);
    return it == entries.end() ? 0 : it->second->references;
}

// A slot that is pending, also one being made ahead, does not count as cached.
bool ContentSystem::IsCached(std::string_view address)
{
    const auto& entries = State().entries;
    const auto it = entries.find(address);
    return it != entries.end() && it->second->state == ContentEntry::State::Loaded;
}

// Applies to loads from now on; assets already cached are not made again.
void ContentSystem::SetStreamProcessor(std::shared_ptr<IStreamProcessor> processor)
{
    State().processor = std::move(processor);
}

IStreamProcessor* ContentSystem::StreamProcessor()
{
    return State().processor.get();
}

std::optional<std::filesystem::path> ContentSystem::ResolveFile(std::string_view file,
                                                                std::string_view forAddress)
{
    // Before Initialize the root is unset, so this and the two reads below log a refusal and
    // return nullopt.
    return State().root.Resolve(file, forAddress);
}

std::optional<Bytes> ContentSystem::ReadFile(std::string_view file, std::string_view forAddress)
{
    return State().root.Read(file, forAddress);
}

std::optional<Bytes> ContentSystem::ReadFileHead(std::string_view file, std::size_t count,
                                                 std::string_view forAddress)
{
    return State().root.ReadHead(file, count, forAddress);
}

} // namespace engine
