/*
 * Runs one fight slot: an item is paired with a cooldown ticker and a fighter, and the fighter's
 * hit reports become damage dealt by the host. SetData builds the pair and Update drives it. The
 * ticker and a change of target reach CdExecute through AutoCast, while a tap goes there directly;
 * the fighter reports back through OnHurt and OnFinish. Subclasses supply the fighter, so a slot
 * whose ReflectionFightBase returns null keeps a cooldown but never casts.
 */
#include "battle/entities/RoleEntityInfoContainer.h"

#include "battle/entities/GameEntity.h"
#include "battle/skills/IFightSkill.h"
#include "core/timer/CdTicker.h"
#include "player/FightInfo.h"
#include "player/SkillInfo.h"
#include "tables/rows/SkillTable.h"

#include <utility>

RoleEntityInfoContainer::RoleEntityInfoContainer(std::int32_t slotId, engine::Vector3 pos,
                                                 LumoFrameWork::PoolMgr* poolMgr, LumoFrameWork::Timer* timer,
                                                 PlayStage* playStage, AudioMgr* audioMgr)
    : SLotId(slotId), _poolMgr(poolMgr), _timer(timer), _playStage(playStage), _pos(pos), _audioMgr(audioMgr)
{
}

RoleEntityInfoContainer::~RoleEntityInfoContainer() = default;

void RoleEntityInfoContainer::SetData(FightInfo* fightInfo, GameEntity* hostEntity, GameEntity* targetEntity)
{
    // Setting the same item again keeps its cooldown running, but it also ignores the host and
    // target passed in. A change of target alone has to go through UpdateData.
    if (fightInfo == nullptr || fightInfo == m_Info) return;
    m_Info = fightInfo;

    // The previous item's ticker goes without a dispose event: the slot is not emptied.
    const float duration = dynamic_cast<SkillInfo*>(fightInfo) != nullptr ? fightInfo->AtkDuration : 0.0f;
    _cdTicker = std::make_unique<LumoFrameWork::CdTicker>(
        fightInfo->AtkCd(), m_Lifetime.Bind(this, &RoleEntityInfoContainer::AutoCast), duration);
    // The ticker belongs to the slot, so its lists never outlive it.
    _cdTicker->OnCdProgressEvent.Add([this](float passed, float total)
                                     { OnCdChangeEvent.Invoke(static_cast<float>(SLotId), passed, total); });
    _cdTicker->OnDurationProgressEvent.Add(
        [this](float passed, float total)
        { OnDurationChangeEvent.Invoke(static_cast<float>(SLotId), passed, total); });
    _cdTicker->OnDisposeResetEvent.Add([this] { OnDisposeEvent.Invoke(SLotId); });

    if (_fightBase) _fightBase->Dispose();
    _fightBase = ReflectionFightBase();
    if (_fightBase) _fightBase->Init(_poolMgr, _timer, _playStage);

    _hostEntity = hostEntity;
    _targetEntity.Bind(hostEntity != nullptr ? hostEntity->GetEntityMgr() : nullptr);
    _targetEntity = targetEntity;
}

void RoleEntityInfoContainer::Reset()
{
    if (_cdTicker)
    {
        // Taken out first: the dispose event's handlers may look at the slot.
        std::unique_ptr<LumoFrameWork::CdTicker> ticker = std::move(_cdTicker);
        // Handlers that run here find no ticker and IsReady false, yet Info still returns the old
        // item, because m_Info is cleared last.
        ticker->Dispose();
    }
    if (_fightBase)
    {
        std::unique_ptr<IFightSkill> fighter = std::move(_fightBase);
        fighter->Dispose();
    }
    _targetEntity.Reset();
    m_Info = nullptr;
}

void RoleEntityInfoContainer::Dispose()
{
    // Must come before the services are dropped: Reset is virtual, and the partner slot's override
    // uses _poolMgr to hand its figure back.
    Reset();
    OnCdChangeEvent.Clear();
    _audioMgr = nullptr;
    _hostEntity = nullptr;
    _targetEntity.Reset();
    _poolMgr = nullptr;
    _timer = nullptr;
    _playStage = nullptr;
    m_Lifetime.Expire();
}

void RoleEntityInfoContainer::Update(float delTime)
{
    if (_cdTicker) _cdTicker->Update(delTime);
    // Tested after the ticker has run, since a handler called from there may have emptied the
    // slot.
    if (_fightBase) _fightBase->Update(delTime);
}

void RoleEntityInfoContainer::UpdateData(GameEntity* targetEntity)
{
    if (m_Info == nullptr || targetEntity == _targetEntity.Get()) return;
    _targetEntity = targetEntity;
    if (_fightBase) _fightBase->UpdateTarget(targetEntity);
    if (IsReady()) AutoCast();
}

void RoleEntityInfoContainer::ExecuteByHand()
{
    // Skips AutoCast, so neither the auto switch nor the host's battle state is checked, and a
    // hero skill starts no attack animation here.
    if (IsReady()) CdExecute();
}

void RoleEntityInfoContainer::FullCd()
{
    if (_cdTicker) _cdTicker->FullCd();
}

bool RoleEntityInfoContainer::IsReady() const
{
    return _cdTicker && _cdTicker->CanExecute();
}

bool RoleEntityInfoContainer::DurationEnd() const
{
    return _cdTicker && _cdTicker->DurationEnd();
}

GameEntity* RoleEntityInfoContainer::TargetEntity() const
{
    return _targetEntity.Get();
}

// Three cases once the host is in battle: a hero skill plays the attack animation and casts
// whatever the auto switch says, another skill casts only with the switch on, and a partner item,
// not being a SkillInfo, goes straight to CdExecute.
void RoleEntityInfoContainer::AutoCast()
{
    GameEntity* host = _hostEntity;
    if (host == nullptr || host->State() != GameEntity::EntityState::InBattle) return;
    if (auto* skill = dynamic_cast<SkillInfo*>(m_Info))
    {
        if (skill->Table != nullptr && skill->Table->IsHeroSkill)
        {
            // The animation may end after the hero is gone, so the callback holds a handle and
            // looks the hero up again.
            const engine::Handle<GameEntity> hero = host->Watch();
            host->PlayAnim(GameEnum::SpineAnimState::attack, false, 1.0f,
                           engine::Action<>(
                               [hero]
                               {
                                   GameEntity* self = hero.Get();
                                   if (self == nullptr) return;
                                   const bool moving = self->State() == GameEntity::EntityState::Moving;
                                   self->PlayAnim(moving ? GameEnum::SpineAnimState::move
                                                         : GameEnum::SpineAnimState::stand,
                                                  true, 1.0f);
                               }));
        }
        else if (!host->SkillAuto())
        {
            // Waits, ready, for a tap.
            return;
        }
    }
    CdExecute();
}

void RoleEntityInfoContainer::CdExecute()
{
    GameEntity* target = _targetEntity.Get();
    // Leaving before ResetCd keeps the slot ready, so UpdateData can cast as soon as a new target
    // comes.
    if (target == nullptr || m_Info == nullptr || !_fightBase) return;
    if (_cdTicker) _cdTicker->ResetCd();
    OnCastSkill();
    // Checked again because the cooldown's handlers or the OnCastSkill hook may have emptied the
    // slot.
    if (!_fightBase) return;
    _fightBase->Execute(m_Info, bornPos, target, m_Lifetime.Bind(this, &RoleEntityInfoContainer::OnHurt),
                        m_Lifetime.Bind(this, &RoleEntityInfoContainer::OnFinish));
}

void RoleEntityInfoContainer::OnHurt(const std::vector<GameEntity*>& targets)
{
    OnSkillHit();
    // A copy: a death among them may change the fighter's own list.
    const std::vector<GameEntity*> hit = targets;
    for (GameEntity* target : hit)
    {
        // Checked for each target, as a kill may empty the slot: if the first of three deaths does
        // so, the other two targets take no damage.
        if (_hostEntity == nullptr || m_Info == nullptr) return;
        _hostEntity->HurtTarget(target, m_Info->EquippedFactor(), true);
    }
}

void RoleEntityInfoContainer::OnFinish()
{
    // CdExecute already reset the cooldown at the cast. A fighter whose CdAutoReset is false has
    // it reset once more here, so its wait counts from the finish.
    if (_fightBase && !_fightBase->CdAutoReset() && _cdTicker) _cdTicker->ResetCd();
}
