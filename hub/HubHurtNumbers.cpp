/*
 * Shows rising damage numbers from a fixed pool, flies coin and gem icons up, and rolls the shown
 * balance to the real one. Init wires the game events and asks for the pool, which arrives through
 * the OnNumberEntity callback. A hit moves a slot index from m_Free to m_Moving and starts its
 * rise; Land hides the view and moves the index back. The fly-ups hand RollCoins or RollGems to
 * the hub's view as their callback. Dispose takes down the wiring, the callbacks and the running
 * tweens.
 */
#include "hub/HubHurtNumbers.h"

#include "battle/views/NumberEntity.h"
#include "battle/views/NumberView.h"
#include "core/GameEnum.h"
#include "core/entities/EntityMgr.h"
#include "core/events/EventManager.h"
#include "core/helpers/GameMathFormat.h"
#include "core/helpers/ToolsRandom.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "core/models/ModelMgr.h"
#include "core/view/GameHelperView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/TweenShortcuts.h"
#include "hub/MainPanel.h"
#include "hub/MainPanelView.h"
#include "player/UserMgr.h"
#include "ui/panels/TemplateCopy.h"
#include "ui/panels/UIManager.h"

#include <algorithm>
#include <memory>
#include <string>

namespace
{
constexpr const char* NumberViewKey = "NumberView";
} // namespace

HubHurtNumbers::HubHurtNumbers() = default;

HubHurtNumbers::~HubHurtNumbers() = default;

void HubHurtNumbers::InjectMembers(Injection::Injector& injector)
{
    injector.Member(entityMgr);
    injector.Member(uiMgr);
    injector.Member(userMgr);
}

void HubHurtNumbers::Init(MainPanel& /*panel*/, MainPanelView& view)
{
    // A second Init would otherwise stack its handlers on the first ones and answer each event
    // twice.
    m_Connections.clear();
    // Without the entities there is no number to show, without the player no balance to roll
    // to: the section stays unwired and answers nothing.
    if (!Injection::HasRequiredServices("HubHurtNumbers", {{"EntityMgr", entityMgr}, {"UserMgr", userMgr}}))
        return;
    m_ViewHandle = engine::Handle<MainPanelView>(&view);
    using LumoFrameWork::EventManager;
    m_Connections.push_back(EventManager::ShowHurtNumberEvent.Connect(
        [this](double count, NumType numType, engine::Vector3 pos) { OnHurtCount(count, numType, pos); }));
    InitHurtViews();
    m_Connections.push_back(EventManager::MonsterEntityDieEvent.Connect(
        [this](engine::Vector3 pos, bool isBoss) { OnMonsterDie(pos, isBoss); }));
    m_Connections.push_back(EventManager::AddCoinsEvent.Connect(
        [this](int num, engine::Vector3 pos, bool isTop) { OnAddCoins(num, pos, isTop); }));
    m_Connections.push_back(EventManager::AddGemsEvent.Connect(
        [this](int num, engine::Vector3 pos, bool isTop) { OnAddGems(num, pos, isTop); }));
    // Stars take the gems' way.
    m_Connections.push_back(EventManager::AddStarsEvent.Connect(
        [this](int num, engine::Vector3 pos, bool isTop) { OnAddGems(num, pos, isTop); }));
}

void HubHurtNumbers::InitHurtViews()
{
    // A repeated Init does not ask again, which would spawn another number entity.
    if (m_PoolAsked) return;
    m_PoolAsked = true;
    m_Free.reserve(numberMax);
    m_Moving.reserve(numberMax);
    entityMgr->CreateEntity<NumberEntity, NumberView>(LumoFrameWork::ModelMgr::GetGuid(),
                                                      GameEnum::PoolType::NumberEntity, NumberViewKey,
                                                      m_Lifetime.Bind(this, &HubHurtNumbers::OnNumberEntity));
}

void HubHurtNumbers::OnNumberEntity(NumberEntity* entity)
{
    NumberView* first = entity != nullptr ? entity->view() : nullptr;
    if (first == nullptr)
    {
        engine::Log::Error("HubHurtNumbers.OnNumberEntity: the number entity has no NumberView");
        return;
    }
    // The copies may end up without a parent here. OnHurtCount parents a number again when it
    // shows it, which also covers the first view, not parented in this method.
    MainPanelView* view = m_ViewHandle.Get();
    engine::GameObject* parent = view != nullptr && view->HurtRectTransform() != nullptr
                                     ? view->HurtRectTransform()->GetGameObject()
                                     : nullptr;
    AddToPool(first);
    // The copies are fresh instances of the number's template (no live object is copied).
    const TemplateCopy copy(NumberViewKey, "");
    // Starts at 1 because the entity's own view already fills slot 0, so 14 copies bring the pool
    // to 15.
    for (std::size_t i = 1; i < numberMax; ++i)
    {
        engine::GameObject* made = copy.Instantiate(parent);
        NumberView* number = made != nullptr ? made->GetComponent<NumberView>() : nullptr;
        if (number == nullptr)
        {
            engine::Log::Error("HubHurtNumbers.OnNumberEntity: a copy of \"NumberView\" has no NumberView");
            if (made != nullptr) engine::GameObject::Destroy(made);
            // The pool stays at the size reached so far; a shorter pool just takes over numbers in
            // flight sooner.
            break;
        }
        AddToPool(number);
    }
}

void HubHurtNumbers::AddToPool(NumberView* number)
{
    if (m_SlotCount >= numberMax) return;
    GameHelper::Show(number->GetGameObject(), false);
    // Every view maps through the UI camera and draws on the UI layer, the first one too.
    number->Init(uiMgr);
    number->SetSortingLayer(GameEnum::SortingLayer::UI);
    m_Slots[m_SlotCount].view = engine::Handle<NumberView>(number);
    // The lists hold slot indices, not views; the filled slots are those below m_SlotCount.
    m_Free.push_back(m_SlotCount);
    ++m_SlotCount;
}

NumberView* HubHurtNumbers::SlotView(std::size_t slot) const
{
    return slot < m_SlotCount ? m_Slots[slot].view.Get() : nullptr;
}

std::vector<NumberView*> HubHurtNumbers::MovingViews() const
{
    std::vector<NumberView*> views;
    views.reserve(m_Moving.size());
    for (std::size_t slot : m_Moving)
        views.push_back(SlotView(slot));
    return views;
}

void HubHurtNumbers::OnHurtCount(double count, NumType numType, engine::Vector3 pos)
{
    std::size_t slot = 0;
    if (!m_Free.empty())
    {
        // Land puts indices at the back, so taking the front reuses the slot that has been free
        // longest.
        slot = m_Free.front();
        m_Free.erase(m_Free.begin());
        m_Moving.push_back(slot);
    }
    else if (!m_Moving.empty())
    {
        // The oldest number is taken over: its first rise ends here, so the view shows one
        // number and sits in one list (the newest in flight).
        slot = m_Moving.front();
        m_Moving.erase(m_Moving.begin());
        // Has to come before the reuse: a rise left running would keep moving the view and later
        // Land the slot under the new number.
        m_Slots[slot].rise.Kill();
        m_Moving.push_back(slot);
    }
    else
    {
        // There is nothing to show the hit with, for example before OnNumberEntity has run.
        return;
    }
    NumberView* number = m_Slots[slot].view.Get();
    MainPanelView* view = m_ViewHandle.Get();
    if (number == nullptr || view == nullptr)
    {
        // A view gone with its scene: the slot is spent.
        m_Moving.erase(std::remove(m_Moving.begin(), m_Moving.end(), slot), m_Moving.end());
        return;
    }
    if (engine::RectTransform* hurt = view->HurtRectTransform()) number->SetParent(hurt);
    GameHelper::Show(number->GetGameObject(), true);
    // Counts the slots that are not free, this one included: with a full pool the first hit gets
    // 15 - 14 = 1, and with all 15 in flight, takeovers included, it is 15.
    const int showIndex = static_cast<int>(numberMax - m_Free.size());
    number->Show("- " + GameMath::GetDoubleString(count, false), pos, NumberSize,
                 NumberEntity::GetColor(numType), showIndex);

    const float rise = Tools::RandomFloat(RiseMin, RiseMax, false);
    const float duration = Tools::RandomFloat(RiseTimeMin, RiseTimeMax, false);
    // Getter and setter share this value, which lives as long as the tween holds them. It is an
    // offset from the hit: at y 2.0 with a rise of 1.2 the number moves from 2.0 to 3.2.
    auto y = std::make_shared<float>(0.0f);
    const engine::Handle<NumberView> target(number);
    m_Slots[slot].rise = engine::To([y] { return *y; },
                                    [y, target, pos](float value)
                                    {
                                        *y = value;
                                        if (NumberView* shown = target.Get())
                                            shown->SetPosition(engine::Vector3{pos.x, pos.y + value, 0.0f});
                                    },
                                    rise, duration);
    m_Slots[slot].rise.SetTarget(number).SetOwner(&m_TweenOwner).OnComplete([this, slot] { Land(slot); });
}

void HubHurtNumbers::Land(std::size_t slot)
{
    m_Slots[slot].rise = {};
    if (NumberView* number = m_Slots[slot].view.Get()) GameHelper::Show(number->GetGameObject(), false);
    // Removed by value, not from the front: rise times vary from 0.3 to 0.65 seconds, so a later
    // number can land before an earlier one.
    m_Moving.erase(std::remove(m_Moving.begin(), m_Moving.end(), slot), m_Moving.end());
    // The search keeps an index in m_Free at most once; a second entry would hand one view to two
    // hits.
    if (std::find(m_Free.begin(), m_Free.end(), slot) == m_Free.end()) m_Free.push_back(slot);
}

void HubHurtNumbers::OnMonsterDie(engine::Vector3 pos, bool isBoss)
{
    // The battle credited the coins; this is their fly-up.
    OnAddCoins(isBoss ? BossCoins : MonsterCoins, pos, false);
}

void HubHurtNumbers::OnAddCoins(int num, engine::Vector3 pos, bool isTop)
{
    MainPanelView* view = m_ViewHandle.Get();
    if (view == nullptr) return;
    // The upper bound is left out: a monster's 3 gives 3 to 5 icons, a boss's 6 gives 6 to 8. The
    // count is for show and credits nothing.
    const int icons = Tools::RandomInt(num, num + CoinSpread, false);
    const float offsetHigh = Tools::RandomFloat(0.3f, 1.0f, false);
    // RollCoins is bound through m_Lifetime, so icons still flying when the section is disposed do
    // not start a roll.
    view->FloatToCoins(icons, pos, FlyDuration, m_Lifetime.Bind(this, &HubHurtNumbers::RollCoins), isTop,
                       offsetHigh);
}

void HubHurtNumbers::OnAddGems(int num, engine::Vector3 pos, bool isTop)
{
    MainPanelView* view = m_ViewHandle.Get();
    if (view == nullptr) return;
    const int icons = Tools::RandomInt(num, num + GemSpread, false);
    // The gems' arc bends the other way.
    const float offsetHigh = -Tools::RandomFloat(0.1f, 0.3f, false);
    view->FloatToGems(icons, pos, FlyDuration, m_Lifetime.Bind(this, &HubHurtNumbers::RollGems), isTop,
                      offsetHigh);
}

namespace
{
// A 0.5-second roll of a shown value to the balance; at its end the shown value is the balance
// as it stands then.
template <class Get, class Set, class Real>
engine::TweenHandle Roll(engine::TweenHandle& roll, const engine::Object* owner, Get shown, Set setShown,
                         Real real, float duration)
{
    // A roll still under way gives way to the new one, which starts from where it got to.
    roll.Kill();
    auto value = std::make_shared<double>(shown());
    roll = engine::To([value] { return *value; },
                      [value, setShown](double v)
                      {
                          *value = v;
                          setShown(v);
                      },
                      real(), duration);
    // The balance is read a second time here. With 100 shown and a balance of 130 the tween heads
    // for 130; if the balance reaches 150 meanwhile, this step sets 150.
    roll.SetOwner(owner).OnComplete([setShown, real] { setShown(real()); });
    return roll;
}
} // namespace

void HubHurtNumbers::RollCoins()
{
    // The lambdas copy this pointer and do not hold the section. m_CoinRoll goes in by reference,
    // so the next call finds this roll and kills it.
    UserMgr* user = userMgr;
    Roll(
        m_CoinRoll, &m_TweenOwner, [user] { return user->ShowCoin(); },
        [user](double v) { user->SetShowCoin(v); }, [user] { return user->Coin(); }, RollDuration);
}

void HubHurtNumbers::RollGems()
{
    UserMgr* user = userMgr;
    Roll(
        m_GemRoll, &m_TweenOwner, [user] { return user->ShowGems(); },
        [user](double v) { user->SetShowGems(v); }, [user] { return user->Gems(); }, RollDuration);
}

void HubHurtNumbers::Dispose()
{
    // The handlers go first, so no event can start a number or a fly-up while the rest is taken
    // down.
    m_Connections.clear();
    // Cuts off the spawn and fly-up callbacks, which m_Connections does not hold.
    m_Lifetime.Expire();
    for (std::size_t i = 0; i < m_SlotCount; ++i)
        m_Slots[i].rise.Kill();
    m_CoinRoll.Kill();
    m_GemRoll.Kill();
    m_Free.clear();
    m_Moving.clear();
    m_ViewHandle.Reset();
}
