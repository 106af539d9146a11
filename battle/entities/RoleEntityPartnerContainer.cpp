/*
 * Adds a visible partner figure to the fight slot and gives the slot its fighter. SetData lets the
 * base class install the item, sends the old figure back and asks the pool for a new one, which
 * arrives through a callback. OnPartnerViewSpawn then either refuses the figure or hangs it under
 * the hero's view and takes the casting position from it. A generation counter, raised by
 * DeSpawnPartnerView, ties each request to the item that made it.
 */
#include "battle/entities/RoleEntityPartnerContainer.h"

#include "battle/entities/GameEntity.h"
#include "battle/skills/IFightSkill.h"
#include "battle/views/PartnerView.h"
#include "core/events/EventManager.h"
#include "core/helpers/ToolsRandom.h"
#include "core/pools/PoolMgr.h"
#include "core/view/GameHelperSpine.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "player/PartnerInfo.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rules/GameHelperKeys.h"

#include <string>

namespace
{

// The partner fighter's registered class name.
constexpr const char* PartnerFighterClass = "FightPartnerBase";

} // namespace

RoleEntityPartnerContainer::RoleEntityPartnerContainer(std::int32_t slotId, engine::Vector3 pos,
                                                       LumoFrameWork::PoolMgr* poolMgr,
                                                       LumoFrameWork::Timer* timer, PlayStage* playStage)
    : RoleEntityInfoContainer(slotId, pos, poolMgr, timer, playStage, nullptr)
{
}

RoleEntityPartnerContainer::~RoleEntityPartnerContainer() = default;

// Called by the base SetData through virtual dispatch. With a null result the slot still holds its
// item and ticker, but CdExecute returns before casting.
std::unique_ptr<IFightSkill> RoleEntityPartnerContainer::ReflectionFightBase()
{
    std::unique_ptr<IFightSkill> fighter = IFightSkill::Create(PartnerFighterClass);
    if (!fighter)
        engine::Log::Error(std::string("RoleEntity.PartnerContainer.ReflectionFightBase: no fighter class ") +
                           PartnerFighterClass + "; slot " + std::to_string(SLotId) + " never casts");
    return fighter;
}

void RoleEntityPartnerContainer::SetData(FightInfo* fightInfo, GameEntity* hostEntity,
                                         GameEntity* targetEntity)
{
    // Repeats the base class's test because its early return would not stop the code below:
    // setting the same partner again would remove and respawn the figure.
    if (fightInfo == nullptr || fightInfo == m_Info) return;
    RoleEntityInfoContainer::SetData(fightInfo, hostEntity, targetEntity);
    DeSpawnPartnerView();
    if (_poolMgr == nullptr) return;
    const ArtResourceTable* art = fightInfo->ArtTable;
    // The item, ticker and fighter are already in place, so the partner still fights without a
    // figure, casting from the bornPos the slot already has.
    if (art == nullptr)
    {
        engine::Log::Error("RoleEntity.PartnerContainer.SetData: partner " + std::to_string(fightInfo->Id) +
                           " has no ArtResourceTable row; slot " + std::to_string(SLotId) +
                           " shows no figure");
        return;
    }
    // Read after DeSpawnPartnerView has raised it. For example, the first item raises 0 to 1 and
    // its request carries 1; a second item raises it to 2, so a figure arriving late with 1 no
    // longer matches and is sent back.
    const std::uint32_t generation = m_ViewGeneration;
    // The slot may be gone when the figure arrives. The callback then has no pool pointer to use
    // and returns the figure through the global despawn event.
    const engine::Handle<RoleEntityPartnerContainer> self = m_Lifetime.Watch(this);
    _poolMgr->Spawn<PartnerView>(GameEnum::PoolType::SkillEntity,
                                 GameHelper::GetSpineKey(GameEnum::SpineArtType::Partner, art->ResourceId),
                                 engine::Action<PartnerView*>(
                                     [self, generation](PartnerView* view)
                                     {
                                         if (RoleEntityPartnerContainer* slot = self.Get())
                                             slot->OnPartnerViewSpawn(view, generation);
                                         else if (view != nullptr)
                                             LumoFrameWork::EventManager::GlobalDeSpawnEvent.BroadCastEvent(
                                                 view);
                                     }));
}

void RoleEntityPartnerContainer::OnPartnerViewSpawn(PartnerView* view, std::uint32_t generation)
{
    // Without a view there is nothing to return to the pool; the slot goes on with no figure.
    if (view == nullptr) return;
    GameEntity* host = _hostEntity;
    LumoFrameWork::ViewBase* hostView = host != nullptr ? host->View() : nullptr;
    if (generation != m_ViewGeneration || m_Info == nullptr || hostView == nullptr || _poolMgr == nullptr)
    {
        // Asked for by an item that has left the slot, or for a hero gone.
        if (_poolMgr != nullptr)
            _poolMgr->DeSpawn(static_cast<LumoFrameWork::IView*>(view), true);
        else
            LumoFrameWork::EventManager::GlobalDeSpawnEvent.BroadCastEvent(view);
        return;
    }
    partnerView = engine::Handle<::GameView>(view);
    view->Init();
    view->SetSortingLayer(GameEnum::SortingLayer::Player);
    view->SetParent(hostView);
    view->SetLocalPosition(_pos);
    // Read only after the parent and local position are set, since bornPos needs the place in the
    // world. It is taken once, here, and does not follow later movement of the hero.
    const engine::Vector3 world = view->Position();
    // A smaller y gives a higher order: y = 2.5 gives 997 and y = -1.5 gives 1001, the fraction
    // being cut off.
    view->SetOrderInLayer(static_cast<int>(1000.0f - world.y));
    bornPos = world.XY();
    if (engine::SkeletonAnimation* spine = GameEntity::ValidSpine(view))
    {
        // The figure can arrive while the scene is scrolling, so it starts in the animation that
        // matches the hero's current state.
        const bool moving = host->State() == GameEntity::EntityState::Moving;
        GameHelper::PlayAnim(
            spine,
            GameEnum::ToString(moving ? GameEnum::SpineAnimState::move : GameEnum::SpineAnimState::stand),
            true, Tools::RandomFloat(0.85f, 1.05f, false), {}, false);
    }
}

void RoleEntityPartnerContainer::Reset()
{
    RoleEntityInfoContainer::Reset();
    // Runs even when no figure is shown, because raising the generation also cancels a request
    // still under way.
    DeSpawnPartnerView();
}

void RoleEntityPartnerContainer::OnCastSkill()
{
    engine::SkeletonAnimation* spine = GameEntity::ValidSpine(partnerView.Get());
    // A missing figure skips only the animation; CdExecute still goes on to the fighter.
    if (spine == nullptr) return;
    // The callback keeps this handle and not the slot, so after a change of partner it does not
    // touch the new figure.
    const engine::Handle<::GameView> figure = partnerView;
    GameHelper::PlayAnim(spine, GameEnum::ToString(GameEnum::SpineAnimState::attack), false,
                         Tools::RandomFloat(0.85f, 1.05f, false),
                         engine::Action<>(
                             [figure]
                             {
                                 if (engine::SkeletonAnimation* again = GameEntity::ValidSpine(figure.Get()))
                                     GameHelper::PlayAnim(again,
                                                          GameEnum::ToString(GameEnum::SpineAnimState::stand),
                                                          true, 1.0f, {}, false);
                             }),
                         false);
}

::GameView* RoleEntityPartnerContainer::GetPartnerView() const
{
    return partnerView.Get();
}

void RoleEntityPartnerContainer::DeSpawnPartnerView()
{
    // A figure still on its way is refused when it arrives.
    ++m_ViewGeneration;
    ::GameView* view = partnerView.Get();
    // Cleared before the figure is handed back, so GetPartnerView already returns null during the
    // despawn.
    partnerView.Reset();
    if (view == nullptr) return;
    // Back under the pool: the figure hangs under the hero's view, which may go to its own pool.
    if (_poolMgr != nullptr)
        _poolMgr->DeSpawn(static_cast<LumoFrameWork::IView*>(view), true);
    else
        LumoFrameWork::EventManager::GlobalDeSpawnEvent.BroadCastEvent(view);
}
