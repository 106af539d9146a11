/*
 * Runs a boss that attacks on a cooldown. FirstInBattle starts the attack animation once
 * normalAtkCdTicker is ready, the end of that animation lands the hit in OnAttackFinish, and the
 * landed hit restarts the ticker and moves hurtIndex on. A change of the model's attack cooldown
 * restarts the same ticker, through a connection made in Init and cut in Dispose.
 */
#include "battle/entities/monsters/TraitsMonsterEntity.h"

#include "battle/models/GameModel.h"
#include "core/timer/CdTicker.h"

#include <cstddef>

void TraitsMonsterEntity::Init()
{
    ShowBlood = false;
    MonsterEntity::Init();
    if (model == nullptr) return;
    model->SetIsNotDie(true);
    m_AtkCdChange =
        model->OnAtkCdChangeEvent.Connect(engine::Action<double>(this, &TraitsMonsterEntity::OnCdChange));
}

void TraitsMonsterEntity::Dispose()
{
    m_AtkCdChange.Disconnect();
    MonsterEntity::Dispose();
}

void TraitsMonsterEntity::OnCdChange(double /*cd*/)
{
    // The new length is taken at the next model change.
    if (normalAtkCdTicker != nullptr) normalAtkCdTicker->ResetCd();
}

void TraitsMonsterEntity::FirstInBattle()
{
    if (normalAtkCdTicker != nullptr && normalAtkCdTicker->CanExecute())
    {
        if (!IsDie()) NormalAtkExecute();
        return;
    }
    PlayAnim(GameEnum::SpineAnimState::stand, true, 1.0f);
}

void TraitsMonsterEntity::NormalAtkExecute()
{
    PlayAnim(GameEnum::SpineAnimState::attack, false, 1.0f,
             m_MonsterLifetime.Bind(this, &TraitsMonsterEntity::OnAttackFinish));
}

void TraitsMonsterEntity::OnAttackFinish()
{
    if (model == nullptr) return;
    GameModel* target = model->TargetModel();
    const std::vector<float>& shares = model->CdHurtPercent;
    if (target == nullptr || target->IsDie() || shares.empty()) return;
    // A new floor may bring a shorter list.
    if (hurtIndex < 0 || static_cast<std::size_t>(hurtIndex) >= shares.size()) hurtIndex = 0;
    // The loss is measured on maximum HP, so it does not shrink as the hero weakens: with HpMax
    // 1000, a share of 0.25 takes 250 whether Hp stands at 900 or 300.
    target->SetHp(target->Hp() -
                  target->HpMax() * static_cast<double>(shares[static_cast<std::size_t>(hurtIndex)]));
    // The hit may have killed the hero, and the stage clears the field at once.
    if (Disposed() || model == nullptr || normalAtkCdTicker == nullptr) return;
    normalAtkCdTicker->ResetCd();
    if (IsDie()) return;
    // Moves on only after a landed hit, so an attack that found no living target leaves the index
    // where it was. With three shares, index 2 goes to (2 + 1) % 3 = 0.
    hurtIndex = (hurtIndex + 1) % static_cast<std::int32_t>(model->CdHurtPercent.size());
    PlayAnim(GameEnum::SpineAnimState::stand, true, 1.0f);
}

void TraitsMonsterEntity::OnSelfModelDieEvent(GameModel* dying)
{
    DieQuietly(dying);
}
