#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Component.h"
#include "engine/pool/PrefabPool.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class TemplateAsset;

// Why an instance went back to its pool.
enum class DespawnReason
{
    Despawned,    // Despawn was called for it
    DespawnedAll, // DespawnAll took every instance back
    Reclaimed     // a spawn at the cap took back the oldest instance in use
};

// A named pool of template instances, kept across scene loads (see SpawnPools). One sub-pool
// (PrefabPool) per template: spawning takes an idle instance or makes one; despawning makes it
// inactive and keeps it, under the pool's object unless the pool does not re-parent.
//
// At a sub-pool's cap a spawn never hands out an instance that is still in use: with FIFO
// reuse the oldest instance in use is first despawned, and its owner is told through
// Despawned() (reason Reclaimed) before the instance goes to the new owner; without FIFO the
// spawn is refused (logged, nullptr). Owners that keep instances should listen to Despawned()
// and drop an instance they are told about.
class SpawnPool : public Component
{
public:
    ~SpawnPool() override;

    const std::string& PoolName() const { return m_Name; }
    // Spawn and despawn leave instances under the parent they are at.
    bool DontReparent() const { return m_DontReparent; }
    void SetDontReparent(bool value) { m_DontReparent = value; }

    // A new sub-pool; a name in use is refused (logged) and the existing sub-pool returned.
    PrefabPool* CreatePrefabPool(std::string name, std::shared_ptr<const TemplateAsset> asset,
                                 PrefabPoolSettings settings = {});
    PrefabPool* GetPrefabPool(std::string_view name) const;
    bool HasPrefabPool(std::string_view name) const { return GetPrefabPool(name) != nullptr; }
    std::vector<std::string> PrefabPoolNames() const;

    // An active instance of the template, under parent when given (local position, rotation
    // and scale as the template has them). nullptr, logged, for an unknown name or a refused
    // spawn at the cap.
    GameObject* Spawn(std::string_view name, GameObject* parent = nullptr);
    // Back to the pool, under the pool's object (unless the pool does not re-parent).
    bool Despawn(GameObject* instance);
    // Back to the pool, moved under `parent` (nullptr: left where it is).
    bool Despawn(GameObject* instance, GameObject* parent);
    void DespawnAll();
    bool IsSpawned(const GameObject* instance) const;
    // Counts spawns of an instance: changes each time it is handed out, 0 while it is idle.
    std::uint64_t SpawnSerial(const GameObject* instance) const;

    // Destroys the idle instances of one sub-pool, or of all; returns how many.
    int DestroyIdle(std::string_view name);
    int DestroyAllIdle();
    // Runs the culling of every sub-pool that culls now, whatever its clock says.
    void CullNow();

    Signal<SpawnPool, GameObject*, DespawnReason>& Despawned() { return m_Despawned; }

    void Update() override;

private:
    friend class SpawnPools;

    struct Owner
    {
        PrefabPool* pool = nullptr;
        std::uint64_t serial = 0;
    };

    GameObject* MakeInstance(PrefabPool& pool, bool active);
    bool DespawnInto(GameObject* instance, GameObject* parent, bool moveUnderPool, DespawnReason reason);
    PrefabPool* PoolOf(const GameObject* instance, bool& spawned) const;
    int Cull(PrefabPool& pool, int limit);

    std::string m_Name;
    bool m_DontReparent = false;
    std::vector<std::unique_ptr<PrefabPool>> m_Pools;
    std::map<const GameObject*, std::uint64_t> m_Serials;
    std::uint64_t m_NextSerial = 0;
    Signal<SpawnPool, GameObject*, DespawnReason> m_Despawned;
};

// The named spawn pools of the process, each on its own object kept across scene loads.
class SpawnPools
{
public:
    // A new pool; an existing name gives the existing pool (logged).
    static SpawnPool* Create(const std::string& name);
    static SpawnPool* Get(std::string_view name);
    // Destroys the pool's object (at the end of the frame) and forgets the name.
    static bool Destroy(std::string_view name);
    static std::vector<std::string> Names();
};

} // namespace engine
