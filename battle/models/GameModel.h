#pragma once

#include "core/injection/IInjectable.h"
#include "core/models/ModelBase.h"
#include "engine/core/Signal.h"
#include "engine/core/Handle.h"
#include "engine/core/LifetimeGuard.h"

#include <cstdint>
#include <memory>
#include <vector>

class UserMgr;

namespace LumoFrameWork
{
class DataBase;
class ModelInitPropBase;
} // namespace LumoFrameWork

// The fight numbers of one battle unit (the hero or a monster), kept by the ModelMgr under the
// guid its entity carries. Every damage, heal and death is a write of Hp, which raises the
// hurt, change and die events the entity turns into numbers, bars and deaths.
class GameModel : public LumoFrameWork::ModelBase, public Injection::IInjectable
{
public:
    GameModel();
    ~GameModel() override;
    GameModel(const GameModel&) = delete;
    GameModel& operator=(const GameModel&) = delete;

    void InjectMembers(Injection::Injector& injector) override;

    // Hp set to a positive value, HpMax or Atk set, SendModelChangeEvent.
    engine::Signal<GameModel, GameModel*> OnModelChangeEvent;
    // Hp reached zero while mortal, or Die.
    engine::Signal<GameModel, GameModel*> OnModelDieEvent;
    // Hp set lower than before: the HP lost.
    engine::Signal<GameModel, double> OnModelHurtEvent;
    // Hp set to zero or below while undying: the model and the new HP.
    engine::Signal<GameModel, GameModel*, double> OnModelHpAttachZeroChangeEvent;
    // SetTarget: the new target (nullptr for none).
    engine::Signal<GameModel, LumoFrameWork::ModelBase*> OnTargetChangeEvent;
    // AtkCd set: the new cooldown.
    engine::Signal<GameModel, double> OnAtkCdChangeEvent;

    // Disposed = true, drops the target and the player manager, clears the die, target and
    // change subscribers.
    void Dispose() override;
    // Guid, record, then Refresh.
    void Init(std::int32_t guid, const std::shared_ptr<LumoFrameWork::ModelInitPropBase>& proBase) override;

    // Undying: HP may fall to zero or below without death (the traits boss).
    virtual bool IsNotDie() const;
    virtual void SetIsNotDie(bool value);
    // HP regained per second.
    virtual double RecoverHp() const;
    virtual void SetRecoverHp(double value);
    // Chance of a critical hit, 0..1.
    virtual double Crit() const;
    virtual void SetCrit(double value);
    // Damage multiplier of a critical hit.
    virtual double CritHurt() const;
    virtual void SetCritHurt(double value);
    // Chance of a two-shot volley, 0..1.
    virtual double DoubleHit() const;
    virtual void SetDoubleHit(double value);
    // Chance of a three-shot volley, 0..1.
    virtual double TripleHit() const;
    virtual void SetTripleHit(double value);
    // The central write: hurt event when lower, then the change event (alive, clamped to
    // HpMax) or the die event (mortal at zero or below, Hp reading 0 afterwards), or only the
    // zero event for an undying model.
    virtual double Hp() const;
    virtual void SetHp(double value);
    // Damage of one normal attack; setting it raises the change event.
    virtual double Atk() const;
    virtual void SetAtk(double value);
    // World units per second.
    virtual float Speed() const;
    virtual void SetSpeed(float value);
    // Attack distance in world units.
    virtual float AtkDis() const;
    virtual void SetAtkDis(float value);
    // Seconds between normal attacks; setting it raises OnAtkCdChangeEvent.
    virtual double AtkCd() const;
    virtual void SetAtkCd(double value);
    virtual void ChangeAtkCd(std::int32_t cd);
    // With notify through the HpMax setter, else the field alone.
    virtual void SetHpMAx(double value, bool notify);
    // With notify through the Hp setter, else the field alone, unchecked.
    virtual void SetHp(double value, bool notify);
    // Nothing here; a monster takes its row's cooldown back.
    virtual void ResetCd();
    // Takes the numbers from the record.
    virtual void Refresh() = 0;

    bool IsDie() const { return isDie; }
    // nullptr for none, and once the target model is disposed or gone.
    GameModel* TargetModel() const { return targetModel.Get(); }
    double HpMax() const { return hpMax; }
    void SetHpMax(double value);
    void SendModelChangeEvent();
    void SendModelDieEvent();
    // Dead at once: isDie, the die event, then Hp 0.
    void Die();
    void SetTarget(GameModel* model);
    void SetHurPercent(std::vector<float> percent);

    // The hit being applied is a critical hit: set by the attacker just before it writes Hp,
    // cleared after a non-lethal change.
    bool CurHurtIsCrit = false;
    // Per-attack damage fractions of the traits boss.
    std::vector<float> CdHurtPercent;

    UserMgr* userMgr = nullptr;
    // The record the model was made from.
    std::shared_ptr<LumoFrameWork::DataBase> dataBase;
    bool isDie = false;
    double hp = 0.0;
    double hpMax = 0.0;
    double atk = 0.0;
    double atkCd = 0.0;
    float speed = 0.0f;
    float atkDis = 0.0f;
    double crit = 0.0;
    double critHurt = 0.0;
    double recoverHp = 0.0;
    double doubleHit = 0.0;
    double tripleHit = 0.0;
    // Kept as a handle: the target's model may be removed (and destroyed) while this one lives.
    engine::Handle<GameModel> targetModel;

protected:
    // Reports this model gone once disposed or destroyed; a handler of its own die event may
    // remove it, so the writes after a broadcast check it first.
    engine::LifetimeGuard m_Lifetime;

private:
    bool m_IsNotDie = false;
};
