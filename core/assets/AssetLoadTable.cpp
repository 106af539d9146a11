/*
 * Keeps one content handle per address and answers blocking and asynchronous requests from it. A
 * request first looks for a recorded handle. One that is done answers at once, one still running
 * takes an asynchronous request into its waiting list, and one that ended without an asset is
 * dropped and loaded anew. OnCompleted empties the waiting list through Serve, then gives back the
 * uses that are not kept. Three maps share the address as key, and Forget clears it from all of
 * them, so no count or waiting request outlives its record.
 */
#include "core/assets/AssetLoadTable.h"

#include "core/helpers/ToolsNotify.h"
#include "core/injection/ObjectRef.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Log.h"

#include <exception>
#include <typeinfo>
#include <utility>

namespace LumoFrameWork
{

AssetLoadTable::AssetLoadTable(std::string owner, bool counted)
    : m_Owner(std::move(owner)), m_Counted(counted)
{
}

AssetLoadTable::~AssetLoadTable()
{
    ReleaseAll();
}

bool AssetLoadTable::IsLoading(std::string_view address) const
{
    const auto it = m_LoadDic.find(address);
    // A load that failed is done too, so false does not mean that an asset is there.
    return it != m_LoadDic.end() && !it->second.IsDone();
}

std::int32_t AssetLoadTable::RefCount(std::string_view address) const
{
    const auto it = resRefDic.find(address);
    // An uncounted table never gets an entry from loading, so it answers 0 even for a recorded
    // address.
    return it == resRefDic.end() ? 0 : it->second;
}

std::size_t AssetLoadTable::WaitingCount(std::string_view address) const
{
    const auto it = m_Wait2Completes.find(address);
    return it == m_Wait2Completes.end() ? 0 : it->second.size();
}

void AssetLoadTable::LogWrongType(std::string_view address, const AssetKind& asked,
                                  const engine::Asset& asset) const
{
    // typeid on the reference gives the class the object really has, while asked.type is the class
    // named by the request.
    std::string line = m_Owner + ": '";
    line += address;
    line += "' holds a " + Injection::TypeName(typeid(asset)) + " (catalog type '" + asset.Type() +
            "'), not the " + Injection::TypeName(asked.type) + " asked for; the request gets nothing";
    engine::Log::Error(line);
}

void AssetLoadTable::AddUse(const std::string& address)
{
    if (m_Counted) ++resRefDic[address];
}

void AssetLoadTable::Forget(const std::string& address)
{
    if (const auto it = m_LoadDic.find(address); it != m_LoadDic.end())
    {
        // The handle is copied out because erasing destroys the stored one. The record is gone
        // before Release runs, so anything that looks the address up from then on finds nothing.
        const engine::ContentHandle<engine::Asset> handle = it->second;
        m_LoadDic.erase(it);
        handle.Release();
    }
    if (const auto it = resRefDic.find(address); it != resRefDic.end()) resRefDic.erase(it);
    if (const auto it = m_Wait2Completes.find(address); it != m_Wait2Completes.end())
        m_Wait2Completes.erase(it);
}

std::shared_ptr<engine::Asset> AssetLoadTable::Load(std::string_view address, const AssetKind& kind)
{
    const std::string key(address);
    if (const auto it = m_LoadDic.find(key); it != m_LoadDic.end())
    {
        const engine::ContentHandle<engine::Asset>& handle = it->second;
        if (!handle.IsDone())
        {
            // Finishing it here would run the waiting callbacks inside this call.
            engine::Log::Error(m_Owner + ": '" + key + "' is still loading; the blocking load gives nothing");
            return nullptr;
        }
        if (handle.Succeeded())
        {
            std::shared_ptr<engine::Asset> asset = handle.Result();
            if (!kind.accepts(*asset))
            {
                // The record stays as it is for those who already use it. No use was added for
                // this request, so none has to be given back.
                LogWrongType(key, kind, *asset);
                return nullptr;
            }
            AddUse(key);
            return asset;
        }
        // Ended without an asset (the content system was shut down under it): load anew.
        Forget(key);
    }

    const engine::ContentHandle<engine::Asset> handle = engine::ContentSystem::LoadSync<engine::Asset>(key);
    if (!handle.Succeeded())
    {
        handle.Release();
        return nullptr;
    }
    std::shared_ptr<engine::Asset> asset = handle.Result();
    if (!kind.accepts(*asset))
    {
        LogWrongType(key, kind, *asset);
        handle.Release();
        return nullptr;
    }
    // Only a load that succeeded with the right class gets here, so a refused one leaves no record
    // and the next request starts afresh.
    m_LoadDic.insert_or_assign(key, handle);
    if (m_Counted) resRefDic[key] = 1;
    return asset;
}

void AssetLoadTable::LoadAsync(std::string_view address, const AssetKind& kind,
                               IResLoader::AnyCompletion onComplete, bool autoUnload,
                               engine::Action<> onFailed)
{
    const std::string key(address);
    Request request{kind, std::move(onComplete), std::move(onFailed), autoUnload};

    if (const auto it = m_LoadDic.find(key); it != m_LoadDic.end())
    {
        // A copy, not a reference: a callback run by Serve may unload the address and erase the
        // map entry.
        const engine::ContentHandle<engine::Asset> handle = it->second;
        if (!handle.IsDone())
        {
            m_Wait2Completes[key].push_back(std::move(request));
            // Each waiting request counts as a use already, so the count is right before the load
            // ends.
            AddUse(key);
            return;
        }
        if (handle.Succeeded())
        {
            // The use is added before the callback runs, so the UnLoad below takes back just this
            // one. With one earlier user the count goes from 1 to 2 and back to 1, and the handle
            // stays.
            AddUse(key);
            if (Serve(key, request, handle.Result())) UnLoad(key);
            return;
        }
        Forget(key);
    }

    try
    {
        const engine::ContentHandle<engine::Asset> handle =
            engine::ContentSystem::LoadAsync<engine::Asset>(key);
        m_LoadDic.insert_or_assign(key, handle);
        if (m_Counted) resRefDic[key] = 1;
        m_Wait2Completes[key].push_back(std::move(request));
        // May run at once (a load that fails before it is queued); the record is in place.
        handle.OnCompleted(engine::Action<const engine::ContentHandle<engine::Asset>&>(
            [this, key](const engine::ContentHandle<engine::Asset>& done) { OnCompleted(key, done); }));
    }
    catch (const std::exception& error)
    {
        engine::Log::Error(m_Owner + ": starting the load of '" + key + "' failed: " + error.what());
        Forget(key);
    }
}

bool AssetLoadTable::Serve(const std::string& address, const Request& request,
                           const std::shared_ptr<engine::Asset>& asset)
{
    // A wrong class gives the use back whatever autoUnload says, since the requester got nothing
    // it could later unload.
    if (!asset || !request.kind.accepts(*asset))
    {
        if (asset) LogWrongType(address, request.kind, *asset);
        Tools::Notify(request.onComplete, nullptr);
        return true;
    }
    Tools::Notify(request.onComplete, asset);
    return request.autoUnload;
}

void AssetLoadTable::OnCompleted(const std::string& address,
                                 const engine::ContentHandle<engine::Asset>& handle)
{
    const auto record = m_LoadDic.find(address);
    // A completion counts only for the handle now on record. If the address was unloaded
    // meanwhile, or loaded again under another handle, the late call is ignored.
    if (record == m_LoadDic.end() || !(record->second == handle)) return;

    std::vector<Request> requests;
    if (const auto it = m_Wait2Completes.find(address); it != m_Wait2Completes.end())
    {
        // The list is taken out before any callback runs, so a callback that asks for the same
        // address cannot change the list being walked; it finds the finished handle and is served
        // directly.
        requests = std::move(it->second);
        m_Wait2Completes.erase(it);
    }

    if (handle.Succeeded())
    {
        const std::shared_ptr<engine::Asset> asset = handle.Result();
        // Uses are given back only after every request was served, so an early autoUnload cannot
        // release the asset under the others. With three requests, one autoUnload and one of the
        // wrong class, the count goes from 3 to 1 and the handle stays. Uncounted, the first
        // UnLoad releases the address and further ones find no record.
        int giveBack = 0;
        for (const Request& request : requests)
            giveBack += Serve(address, request, asset) ? 1 : 0;
        for (int i = 0; i < giveBack; ++i)
            UnLoad(address);
        return;
    }

    // The content system has logged why. Nothing of the address is kept, so the next request
    // loads it anew; every request that gave a failure callback hears of it.
    Forget(address);
    for (const Request& request : requests)
        Tools::Notify(request.onFailed);
}

void AssetLoadTable::UnLoad(const std::string& address)
{
    if (m_LoadDic.find(address) == m_LoadDic.end()) return;
    if (m_Counted)
    {
        std::int32_t& count = resRefDic[address];
        --count;
        // Going from 2 to 1 keeps the handle; going from 1 to 0 forgets the address, along with
        // requests still waiting for it.
        if (count > 0) return;
    }
    Forget(address);
}

void AssetLoadTable::ReleaseAll()
{
    // The handles are moved aside and the maps emptied before the first Release, so a completion
    // arriving meanwhile finds no record and calls nobody back.
    std::map<std::string, engine::ContentHandle<engine::Asset>, std::less<>> handles = std::move(m_LoadDic);
    m_LoadDic.clear();
    resRefDic.clear();
    m_Wait2Completes.clear();
    for (const auto& [address, handle] : handles)
        handle.Release();
}

} // namespace LumoFrameWork
