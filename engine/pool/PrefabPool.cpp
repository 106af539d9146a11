/*
 * Keeps the book of one template's instances, in use and idle. SpawnPool moves handles between the
 * two lists; the code here counts, lists and drops them. Instances can be destroyed from outside,
 * so the queries skip handles that are dead or being destroyed, and DropDead removes them for
 * good.
 */
#include "engine/pool/PrefabPool.h"

#include "engine/content/TemplateAsset.h"

#include <algorithm>

namespace engine
{

PrefabPool::PrefabPool(std::string name, std::shared_ptr<const TemplateAsset> asset,
                       PrefabPoolSettings settings)
    : m_Name(std::move(name)), m_Template(std::move(asset)), m_Settings(settings)
{
    // Negative amounts become 0, but a culling pass keeps a minimum of 1, since with 0 it would
    // never destroy anything.
    m_Settings.preloadAmount = std::max(0, m_Settings.preloadAmount);
    m_Settings.cullAbove = std::max(0, m_Settings.cullAbove);
    m_Settings.cullMaxPerPass = std::max(1, m_Settings.cullMaxPerPass);
    m_Settings.limitAmount = std::max(0, m_Settings.limitAmount);
}

void PrefabPool::DropDead()
{
    // IsAlive comes first because the second test reads through the handle.
    auto dead = [](const Handle<GameObject>& h) { return !h.IsAlive() || h->IsDestroying(); };
    std::erase_if(m_Spawned, dead);
    std::erase_if(m_Despawned, dead);
}

int PrefabPool::SpawnedCount() const
{
    return static_cast<int>(std::count_if(m_Spawned.begin(), m_Spawned.end(),
                                          [](const auto& h) { return h.IsAlive() && !h->IsDestroying(); }));
}

int PrefabPool::DespawnedCount() const
{
    return static_cast<int>(std::count_if(m_Despawned.begin(), m_Despawned.end(),
                                          [](const auto& h) { return h.IsAlive() && !h->IsDestroying(); }));
}

// Returns a copy in the order of the list, so the caller may despawn instances while walking it.
std::vector<GameObject*> PrefabPool::Spawned() const
{
    std::vector<GameObject*> out;
    for (const auto& handle : m_Spawned)
        if (GameObject* object = handle.Get(); object != nullptr && !object->IsDestroying())
            out.push_back(object);
    return out;
}

std::vector<GameObject*> PrefabPool::Despawned() const
{
    std::vector<GameObject*> out;
    for (const auto& handle : m_Despawned)
        if (GameObject* object = handle.Get(); object != nullptr && !object->IsDestroying())
            out.push_back(object);
    return out;
}

} // namespace engine
