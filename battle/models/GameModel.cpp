/*
 * Holds a battle unit's numbers and turns writes to them into events. Init takes the record out of
 * the init property and hands over to the subclass's Refresh; later a notifying HP write goes
 * through SetHp, which picks between the change, die and zero-HP events. A target is held as a
 * lifetime handle, so a removed model reads as no target. Handlers run inside the setters and may
 * remove the model, so writes that follow a broadcast depend on a handle check.
 */
#include "battle/models/GameModel.h"

#include "core/injection/Injector.h"
#include "core/models/DataBase.h"
#include "core/models/ModelInitPropBase.h"
#include "player/UserMgr.h"

#include <utility>

GameModel::GameModel() = default;

GameModel::~GameModel() = default;

void GameModel::InjectMembers(Injection::Injector& injector)
{
    injector.Member(userMgr);
}

void GameModel::Dispose()
{
    SetDisposed(true);
    targetModel = nullptr;
    userMgr = nullptr;
    OnModelDieEvent.Clear();
    OnTargetChangeEvent.Clear();
    OnModelChangeEvent.Clear();
    // Whoever still targets this model reads none from now on.
    m_Lifetime.Expire();
}

void GameModel::Init(std::int32_t guid, const std::shared_ptr<LumoFrameWork::ModelInitPropBase>& proBase)
{
    SetGuid(guid);
    // Must be set before Refresh, where the subclasses read it. A null property leaves it empty,
    // and Refresh still runs.
    dataBase = proBase ? proBase->GetDataBase() : nullptr;
    Refresh();
}

bool GameModel::IsNotDie() const
{
    return m_IsNotDie;
}

void GameModel::SetIsNotDie(bool value)
{
    m_IsNotDie = value;
}

double GameModel::RecoverHp() const
{
    return recoverHp;
}

void GameModel::SetRecoverHp(double value)
{
    recoverHp = value;
}

double GameModel::Crit() const
{
    return crit;
}

void GameModel::SetCrit(double value)
{
    crit = value;
}

double GameModel::CritHurt() const
{
    return critHurt;
}

void GameModel::SetCritHurt(double value)
{
    critHurt = value;
}

double GameModel::DoubleHit() const
{
    return doubleHit;
}

void GameModel::SetDoubleHit(double value)
{
    doubleHit = value;
}

double GameModel::TripleHit() const
{
    return tripleHit;
}

void GameModel::SetTripleHit(double value)
{
    tripleHit = value;
}

double GameModel::Hp() const
{
    return hp;
}

// With hp 30, a write of -5 to a mortal model raises the hurt event with 35, then the die event
// while hp reads -5, and ends with hp at 0.
void GameModel::SetHp(double value)
{
    // A handler may remove this model (the entity's die handler does): nothing of it is touched
    // after a broadcast unless it is still here.
    const engine::Handle<GameModel> self = m_Lifetime.Watch(this);
    if (value < hp)
    {
        // Raised before the store, so a handler that asks for Hp still gets the old value.
        OnModelHurtEvent.Invoke(hp - value);
        if (!self) return;
    }
    hp = value;
    // An undying model keeps the zero or negative HP as written, and isDie is not touched.
    if (hp <= 0.0 && IsNotDie())
    {
        OnModelHpAttachZeroChangeEvent.Invoke(this, value);
        return;
    }
    if (hp > 0.0)
    {
        // A heal from 80 to 130 with hpMax 100 ends at 100. Any positive write also clears isDie,
        // so it revives a dead model.
        if (hp >= hpMax) hp = hpMax;
        isDie = false;
        OnModelChangeEvent.Invoke(this);
        // Cleared only after the handlers have run, so they can still tell a critical hit from a
        // normal one.
        if (self) CurHurtIsCrit = false;
        return;
    }
    isDie = true;
    OnModelDieEvent.Invoke(this);
    if (self) hp = 0.0;
}

double GameModel::Atk() const
{
    return atk;
}

void GameModel::SetAtk(double value)
{
    atk = value;
    OnModelChangeEvent.Invoke(this);
}

float GameModel::Speed() const
{
    return speed;
}

void GameModel::SetSpeed(float value)
{
    speed = value;
}

float GameModel::AtkDis() const
{
    return atkDis;
}

void GameModel::SetAtkDis(float value)
{
    atkDis = value;
}

double GameModel::AtkCd() const
{
    return atkCd;
}

void GameModel::SetAtkCd(double value)
{
    atkCd = value;
    OnAtkCdChangeEvent.Invoke(value);
}

void GameModel::ChangeAtkCd(std::int32_t cd)
{
    SetAtkCd(static_cast<double>(cd));
}

void GameModel::SetHpMAx(double value, bool notify)
{
    if (notify)
        SetHpMax(value);
    else
        hpMax = value;
}

// The silent branch also skips the clamp and isDie: writing 0 this way does not mark the model
// dead.
void GameModel::SetHp(double value, bool notify)
{
    if (notify)
        SetHp(value);
    else
        hp = value;
}

void GameModel::ResetCd() {}

void GameModel::SetHpMax(double value)
{
    hpMax = value;
    OnModelChangeEvent.Invoke(this);
}

void GameModel::SendModelChangeEvent()
{
    OnModelChangeEvent.Invoke(this);
}

void GameModel::SendModelDieEvent()
{
    OnModelDieEvent.Invoke(this);
}

// Passes over the hurt event and the undying check, so an undying model dies here too. Handlers
// still read the HP it had before.
void GameModel::Die()
{
    const engine::Handle<GameModel> self = m_Lifetime.Watch(this);
    isDie = true;
    OnModelDieEvent.Invoke(this);
    if (self) hp = 0.0;
}

void GameModel::SetTarget(GameModel* model)
{
    // The handle comes from the target's own guard, so it empties when that model expires its
    // guard in Dispose.
    targetModel = model != nullptr ? model->m_Lifetime.Watch(model) : engine::Handle<GameModel>();
    OnTargetChangeEvent.Invoke(static_cast<LumoFrameWork::ModelBase*>(model));
}

void GameModel::SetHurPercent(std::vector<float> percent)
{
    CdHurtPercent = std::move(percent);
}
