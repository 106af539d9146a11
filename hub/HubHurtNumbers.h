#pragma once

#include "battle/views/NumType.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/core/LifetimeGuard.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "hub/IHubSection.h"

#include <array>
#include <cstddef>
#include <vector>

namespace LumoFrameWork
{
class EntityMgr;
class UIManager;
} // namespace LumoFrameWork

class NumberEntity;
class NumberView;
class UserMgr;

// The hub's damage numbers and currency fly-ups. The numbers are a fixed pool of numberMax
// views (one number entity's view and copies of it), free or in flight, reused for the whole
// run; a hit with none free takes over the oldest in flight. Coin and gem gains fly icons to
// the top bar, and the first icon's landing rolls the shown value to the real balance (the
// gains themselves are credited by whoever raised them).
class HubHurtNumbers : public IHubSection
{
public:
    static constexpr std::size_t numberMax = 15;
    static constexpr int NumberSize = 40;
    static constexpr float RiseMin = 0.8f;
    static constexpr float RiseMax = 1.5f;
    static constexpr float RiseTimeMin = 0.3f;
    static constexpr float RiseTimeMax = 0.65f;
    static constexpr int BossCoins = 6;
    static constexpr int MonsterCoins = 3;
    // Icons flown: num .. num + CoinSpread - 1 (coins), num .. num + GemSpread - 1 (gems).
    static constexpr int CoinSpread = 3;
    static constexpr int GemSpread = 4;
    static constexpr float FlyDuration = 1.0f;
    static constexpr float RollDuration = 0.5f;

    HubHurtNumbers();
    ~HubHurtNumbers() override;

    void InjectMembers(Injection::Injector& injector) override;
    // Without a required service it logs what is missing and does not start.
    void Init(MainPanel& panel, MainPanelView& view) override;
    void Dispose() override;

    // Asks the entity manager for the number entity; its view and 14 copies make the pool.
    void InitHurtViews();
    // EventManager::ShowHurtNumberEvent: "- " and the amount, red for a critical hit.
    void OnHurtCount(double count, NumType numType, engine::Vector3 pos);
    // EventManager::MonsterEntityDieEvent: the coins the battle credited fly up.
    void OnMonsterDie(engine::Vector3 pos, bool isBoss);
    // EventManager::AddCoinsEvent.
    void OnAddCoins(int num, engine::Vector3 pos, bool isTop);
    // EventManager::AddGemsEvent and AddStarsEvent.
    void OnAddGems(int num, engine::Vector3 pos, bool isTop);

    // Pool state, oldest in flight first.
    std::size_t FreeCount() const { return m_Free.size(); }
    std::size_t MovingCount() const { return m_Moving.size(); }
    // The view of a pool slot (nullptr once gone), and the in-flight views in order.
    NumberView* SlotView(std::size_t slot) const;
    std::vector<NumberView*> MovingViews() const;
    std::size_t PoolSize() const { return m_SlotCount; }

    // Injected. Required, checked once in Init:
    LumoFrameWork::EntityMgr* entityMgr = nullptr;
    UserMgr* userMgr = nullptr;
    // Optional: without it the numbers are placed without the UI camera.
    LumoFrameWork::UIManager* uiMgr = nullptr;

private:
    struct Slot
    {
        engine::Handle<NumberView> view;
        engine::TweenHandle rise;
    };

    void OnNumberEntity(NumberEntity* entity);
    void AddToPool(NumberView* view);
    void Land(std::size_t slot);
    void RollCoins();
    void RollGems();

    // Set only once started: the fly-ups do nothing before.
    engine::Handle<MainPanelView> m_ViewHandle;
    std::array<Slot, numberMax> m_Slots;
    std::size_t m_SlotCount = 0;
    // Slot indices: free, and in flight (oldest first).
    std::vector<std::size_t> m_Free;
    std::vector<std::size_t> m_Moving;
    bool m_PoolAsked = false;
    engine::TweenHandle m_CoinRoll;
    engine::TweenHandle m_GemRoll;
    // Spawn and fly-up callbacks reach the section only while it is wired.
    engine::LifetimeGuard m_Lifetime;
    // Owner of the rises and rolls: they die with the section.
    engine::Object m_TweenOwner;
    // Every handler the section keeps while wired, cleared in one call.
    std::vector<engine::Connection> m_Connections;
};
