/*
 * Hands out instances of templates and takes them back for reuse instead of destroying them. Spawn
 * takes an idle instance, makes a new one or, at a cap, may reclaim the oldest in use. Despawning
 * goes through DespawnInto, which puts the instance on the idle list and then tells the listeners;
 * these may call back into the pool, so its state is settled before they run. Update thins out
 * idle instances on a timer. SpawnPools finds pools by name through handles, so a pool that was
 * destroyed is noticed at the next lookup.
 */
#include "engine/pool/SpawnPool.h"

#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/BuildScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace engine
{
namespace
{

// Built on first use. std::less<> lets Get look up a string_view without making a string.
std::map<std::string, Handle<SpawnPool>, std::less<>>& Registry()
{
    static std::map<std::string, Handle<SpawnPool>, std::less<>> pools;
    return pools;
}

} // namespace

SpawnPool::~SpawnPool() = default;

PrefabPool* SpawnPool::CreatePrefabPool(std::string name, std::shared_ptr<const TemplateAsset> asset,
                                        PrefabPoolSettings settings)
{
    if (PrefabPool* existing = GetPrefabPool(name))
    {
        Log::Error("SpawnPool '" + m_Name + "': a sub-pool '" + name + "' exists already; kept as it is");
        return existing;
    }
    if (!asset)
    {
        Log::Error("SpawnPool '" + m_Name + "': sub-pool '" + name + "' has no template");
        return nullptr;
    }
    m_Pools.push_back(std::make_unique<PrefabPool>(std::move(name), std::move(asset), settings));
    // The sub-pools sit behind pointers, so this reference and the pointers given out stay valid
    // when m_Pools grows.
    PrefabPool& pool = *m_Pools.back();
    for (int i = 0; i < pool.m_Settings.preloadAmount; ++i)
    {
        // Preloading stops at the cap: a preloadAmount of 20 with a limit of 8 makes 8.
        if (pool.m_Settings.limitInstances && pool.TotalCount() >= pool.m_Settings.limitAmount) break;
        if (GameObject* instance = MakeInstance(pool, false))
            pool.m_Despawned.push_back(Handle<GameObject>(instance));
    }
    return &pool;
}

PrefabPool* SpawnPool::GetPrefabPool(std::string_view name) const
{
    for (const auto& pool : m_Pools)
        if (pool->m_Name == name) return pool.get();
    return nullptr;
}

std::vector<std::string> SpawnPool::PrefabPoolNames() const
{
    std::vector<std::string> out;
    for (const auto& pool : m_Pools)
        out.push_back(pool->m_Name);
    return out;
}

GameObject* SpawnPool::MakeInstance(PrefabPool& pool, bool active)
{
    GameObject* object = nullptr;
    {
        // Made inactive inside one scope, an idle instance does not wake before its first spawn.
        BuildScope scope;
        object = Instantiate(*pool.m_Template, GetGameObject());
        if (object == nullptr) return nullptr;
        char number[16];
        // The count never goes back, so a sub-pool does not reuse a number after culling. The
        // third instance of "Coin" is named "Coin003".
        std::snprintf(number, sizeof number, "%03d", ++pool.m_Made);
        object->SetName(pool.m_Name + number);
        object->SetActive(active);
    }
    return object;
}

// spawned is written only when the instance is found, so callers set it to false first.
PrefabPool* SpawnPool::PoolOf(const GameObject* instance, bool& spawned) const
{
    for (const auto& pool : m_Pools)
    {
        for (const auto& handle : pool->m_Spawned)
            if (handle.Get() == instance)
            {
                spawned = true;
                return pool.get();
            }
        for (const auto& handle : pool->m_Despawned)
            if (handle.Get() == instance)
            {
                spawned = false;
                return pool.get();
            }
    }
    return nullptr;
}

GameObject* SpawnPool::Spawn(std::string_view name, GameObject* parent)
{
    PrefabPool* pool = GetPrefabPool(name);
    if (pool == nullptr)
    {
        Log::Error("SpawnPool '" + m_Name + "': no sub-pool '" + std::string(name) + "' to spawn from");
        return nullptr;
    }
    // With a cap of 2, both in use and limitFIFO set, the first pass reclaims the older instance
    // and the second takes it from the idle list. If a listener took it in between, that pass
    // reclaims again; after three passes without an instance the spawn is refused.
    GameObject* instance = nullptr;
    // A despawn listener may itself spawn from this pool; look again after telling it.
    for (int attempt = 0; attempt < 3 && instance == nullptr; ++attempt)
    {
        // Has to run first: the front of either list is used below without a test for a destroyed
        // instance.
        pool->DropDead();
        if (!pool->m_Despawned.empty())
        {
            instance = pool->m_Despawned.front().Get();
            pool->m_Despawned.pop_front();
            break;
        }
        const PrefabPoolSettings& settings = pool->m_Settings;
        if (!settings.limitInstances || pool->TotalCount() < settings.limitAmount)
        {
            instance = MakeInstance(*pool, false);
            if (instance == nullptr)
            {
                Log::Error("SpawnPool '" + m_Name + "': the template of '" + pool->m_Name +
                           "' made no object");
                return nullptr;
            }
            break;
        }
        if (!settings.limitFIFO || pool->m_Spawned.empty())
        {
            Log::Error("SpawnPool '" + m_Name + "': '" + pool->m_Name + "' is at its cap of " +
                       std::to_string(settings.limitAmount) + " instances; spawn refused");
            return nullptr;
        }
        // The oldest instance in use goes back first; its owner hears of it before reuse.
        GameObject* oldest = pool->m_Spawned.front().Get();
        DespawnInto(oldest, nullptr, !m_DontReparent, DespawnReason::Reclaimed);
    }
    if (instance == nullptr)
    {
        Log::Error("SpawnPool '" + m_Name + "': '" + pool->m_Name + "' found no instance to hand out");
        return nullptr;
    }
    // Without a parent the instance stays where its making or its last despawn left it.
    if (parent != nullptr) instance->SetParent(parent, false);
    // Entering at the back keeps m_Spawned in order of age, which the reclaim above relies on.
    // Activation comes last, so components that wake then already find the instance spawned, with
    // its serial and parent.
    pool->m_Spawned.push_back(Handle<GameObject>(instance));
    m_Serials[instance] = ++m_NextSerial;
    instance->SetActive(true);
    return instance;
}

bool SpawnPool::DespawnInto(GameObject* instance, GameObject* parent, bool moveUnderPool,
                            DespawnReason reason)
{
    bool spawned = false;
    PrefabPool* pool = PoolOf(instance, spawned);
    if (pool == nullptr || !spawned) return false;
    // Both lists and the serial are settled before the listeners run, so a listener sees the
    // instance as idle and may spawn it again at once.
    std::erase_if(pool->m_Spawned, [instance](const Handle<GameObject>& h) { return h.Get() == instance; });
    pool->m_Despawned.push_back(Handle<GameObject>(instance));
    m_Serials.erase(instance);
    instance->SetActive(false);
    if (parent != nullptr)
        instance->SetParent(parent, false);
    else if (moveUnderPool)
        instance->SetParent(GetGameObject(), false);
    for (const auto& handler : m_Despawned.Handlers().Snapshot())
    {
        Exceptions::RunLogged([&] { handler(instance, reason); },
                              [this] { return "SpawnPool '" + m_Name + "': a despawn listener threw"; });
    }
    return true;
}

bool SpawnPool::Despawn(GameObject* instance)
{
    return Despawn(instance, nullptr);
}

bool SpawnPool::Despawn(GameObject* instance, GameObject* parent)
{
    if (instance == nullptr)
    {
        Log::Error("SpawnPool '" + m_Name + "': Despawn of no object");
        return false;
    }
    bool spawned = false;
    if (PoolOf(instance, spawned) == nullptr)
    {
        Log::Error("SpawnPool '" + m_Name + "': '" + instance->Name() + "' is not an instance of this pool");
        return false;
    }
    if (!spawned) return false; // idle already: a second despawn changes nothing
    // A parent given by the caller is used even when m_DontReparent is set; that flag only stops
    // the return under the pool.
    return DespawnInto(instance, parent, parent == nullptr && !m_DontReparent, DespawnReason::Despawned);
}

void SpawnPool::DespawnAll()
{
    for (const auto& pool : m_Pools)
    {
        pool->DropDead();
        // Walks a copy, since DespawnInto changes m_Spawned. An instance that a listener has
        // despawned meanwhile is no longer in use, and DespawnInto passes over it.
        const std::vector<GameObject*> spawned = pool->Spawned();
        for (GameObject* instance : spawned)
            DespawnInto(instance, nullptr, !m_DontReparent, DespawnReason::DespawnedAll);
    }
}

bool SpawnPool::IsSpawned(const GameObject* instance) const
{
    bool spawned = false;
    return instance != nullptr && PoolOf(instance, spawned) != nullptr && spawned;
}

// Each spawn gives a new serial, so a caller that kept the old one can tell that the object was
// reused. The IsSpawned test also covers an entry left behind by an instance destroyed from
// outside.
std::uint64_t SpawnPool::SpawnSerial(const GameObject* instance) const
{
    const auto it = m_Serials.find(instance);
    return it != m_Serials.end() && IsSpawned(instance) ? it->second : 0;
}

// Instances in use count toward cullAbove, but only idle ones are destroyed: with cullAbove 50, 48
// in use and 6 idle, a limit of 5 destroys 4 and stops at 50. Takes from the back, the last to
// become idle, while Spawn takes from the front.
int SpawnPool::Cull(PrefabPool& pool, int limit)
{
    pool.DropDead();
    int destroyed = 0;
    while (destroyed < limit && !pool.m_Despawned.empty() && pool.TotalCount() > pool.m_Settings.cullAbove)
    {
        GameObject* idle = pool.m_Despawned.back().Get();
        pool.m_Despawned.pop_back();
        GameObject::Destroy(idle);
        ++destroyed;
    }
    return destroyed;
}

// Ignores cullAbove and the limit per pass: the whole idle list goes. An unknown name gives 0.
int SpawnPool::DestroyIdle(std::string_view name)
{
    PrefabPool* pool = GetPrefabPool(name);
    if (pool == nullptr) return 0;
    pool->DropDead();
    int destroyed = 0;
    while (!pool->m_Despawned.empty())
    {
        GameObject::Destroy(pool->m_Despawned.back().Get());
        pool->m_Despawned.pop_back();
        ++destroyed;
    }
    return destroyed;
}

int SpawnPool::DestroyAllIdle()
{
    int destroyed = 0;
    for (const auto& pool : m_Pools)
        destroyed += DestroyIdle(pool->m_Name);
    return destroyed;
}

void SpawnPool::CullNow()
{
    for (const auto& pool : m_Pools)
        if (pool->m_Settings.cullDespawned)
        {
            // Restarts the timer, so the next timed pass is a full cullDelay away.
            pool->m_CullClock = 0.0f;
            Cull(*pool, pool->m_Settings.cullMaxPerPass);
        }
}

void SpawnPool::Update()
{
    // Culling is housekeeping: it runs on real time, also while the game is paused.
    const float step = Time::UnscaledDeltaTime();
    for (const auto& pool : m_Pools)
    {
        if (!pool->m_Settings.cullDespawned) continue;
        pool->m_CullClock += step;
        // The small margin allows for rounding in the summed steps. With a delay of 0 a pass runs
        // at each update.
        if (pool->m_CullClock + 1e-6f < pool->m_Settings.cullDelay) continue;
        // Time beyond the delay is dropped, so one long frame brings one pass, not several.
        pool->m_CullClock = 0.0f;
        Cull(*pool, pool->m_Settings.cullMaxPerPass);
    }
}

SpawnPool* SpawnPools::Create(const std::string& name)
{
    if (SpawnPool* existing = Get(name))
    {
        Log::Error("SpawnPools::Create: a pool '" + name + "' exists already");
        return existing;
    }
    GameObject* object = GameObject::Create(name);
    // Keeps the pool's object, and with it the instances parented there, through scene loads.
    GameObject::DontDestroyOnLoad(object);
    auto* pool = object->AddComponent<SpawnPool>();
    pool->m_Name = name;
    Registry()[name] = Handle<SpawnPool>(pool);
    return pool;
}

SpawnPool* SpawnPools::Get(std::string_view name)
{
    auto& registry = Registry();
    const auto it = registry.find(name);
    if (it == registry.end()) return nullptr;
    SpawnPool* pool = it->second.Get();
    // A dead entry is cleared when its name is looked up, which frees the name for Create.
    if (pool == nullptr || pool->IsDestroying())
    {
        registry.erase(it);
        return nullptr;
    }
    return pool;
}

bool SpawnPools::Destroy(std::string_view name)
{
    SpawnPool* pool = Get(name);
    if (pool == nullptr) return false;
    // Get has just found the entry, so find cannot miss. Erasing it here frees the name without
    // waiting for the object to go.
    Registry().erase(Registry().find(name));
    GameObject::Destroy(pool->GetGameObject());
    return true;
}

std::vector<std::string> SpawnPools::Names()
{
    std::vector<std::string> out;
    // Get clears only the name it is asked for, so dead entries can still be in the registry and
    // are skipped. The map yields the names sorted.
    for (const auto& [name, handle] : Registry())
        if (handle.IsAlive()) out.push_back(name);
    return out;
}

} // namespace engine
