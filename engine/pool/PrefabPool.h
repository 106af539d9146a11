#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

class TemplateAsset;

// How a template's instances are pooled.
struct PrefabPoolSettings
{
    int preloadAmount = 0;      // instances made when the sub-pool is made
    bool cullDespawned = false; // destroy idle instances above cullAbove
    int cullAbove = 50;         // total instances (in use and idle) the culling keeps
    float cullDelay = 60.0f;    // seconds between two culling passes
    int cullMaxPerPass = 5;     // idle instances one pass destroys at most
    bool limitInstances = false;
    int limitAmount = 100;  // the cap on instances (in use and idle) when limited
    bool limitFIFO = false; // at the cap, take back the oldest instance in use
};

// The instances of one template in a spawn pool: those handed out, oldest first, and those
// waiting idle (inactive).
class PrefabPool
{
public:
    PrefabPool(std::string name, std::shared_ptr<const TemplateAsset> asset, PrefabPoolSettings settings);

    const std::string& Name() const { return m_Name; }
    const std::shared_ptr<const TemplateAsset>& Template() const { return m_Template; }
    const PrefabPoolSettings& Settings() const { return m_Settings; }
    void SetCullAbove(int value) { m_Settings.cullAbove = value < 0 ? 0 : value; }
    void SetCullDelay(float seconds) { m_Settings.cullDelay = seconds > 0.0f ? seconds : 0.0f; }
    void SetCullDespawned(bool value) { m_Settings.cullDespawned = value; }

    int SpawnedCount() const;
    int DespawnedCount() const;
    int TotalCount() const { return SpawnedCount() + DespawnedCount(); }
    std::vector<GameObject*> Spawned() const;
    std::vector<GameObject*> Despawned() const;

private:
    friend class SpawnPool;
    // Forgets instances destroyed from outside (a scene load that took their parent).
    void DropDead();

    std::string m_Name;
    std::shared_ptr<const TemplateAsset> m_Template;
    PrefabPoolSettings m_Settings;
    std::deque<Handle<GameObject>> m_Spawned;
    std::deque<Handle<GameObject>> m_Despawned;
    float m_CullClock = 0.0f;
    int m_Made = 0;
};

} // namespace engine
