/*
 * Reads the hero's attack, crit, recovery, volley and cooldown values live from the player's
 * attributes, so an upgrade shows at the next read. HP differs: current and maximum are stored
 * fields, filled in Init, and a later life change moves only the maximum. Init needs userMgr
 * injected beforehand, and a getter whose attribute is missing falls back to the base field.
 */
#include "battle/models/RoleModel.h"

#include "core/GameEnum.h"
#include "core/models/DataBase.h"
#include "engine/core/Log.h"
#include "player/FightAttribution.h"
#include "player/HeroInfo.h"
#include "player/UserMgr.h"

#include <cmath>
#include <string>

namespace
{

// The attribute of that type, or nullptr (logged) when the player data has none.
FightAttribution* TakeAttribution(UserMgr* userMgr, GameEnum::AttType type)
{
    // Silent, because Init has already logged the missing manager once and would otherwise repeat
    // it for eight attributes.
    if (userMgr == nullptr) return nullptr;
    FightAttribution* attribution = userMgr->GetFightAttribution(type);
    if (attribution == nullptr)
        engine::Log::Error("RoleModel.Init: no strengthened attribute " +
                           std::to_string(static_cast<int>(type)) + "; the hero keeps its base value");
    return attribution;
}

} // namespace

RoleModel::RoleModel() = default;

RoleModel::~RoleModel() = default;

void RoleModel::Init(std::int32_t guid, const std::shared_ptr<LumoFrameWork::ModelInitPropBase>& proBase)
{
    if (userMgr == nullptr) engine::Log::Failure("no UserMgr injected; the hero fights with base values");
    recoverHpAttribution = TakeAttribution(userMgr, GameEnum::AttType::RecoverHp);
    hpAttribution = TakeAttribution(userMgr, GameEnum::AttType::Life);
    if (hpAttribution != nullptr)
    {
        hp = hpAttribution->NowValue;
        hpMax = hpAttribution->NowValue;
        m_HpConnection = hpAttribution->OnChangedEvent.Connect(
            engine::Action<FightAttribution*>(this, &RoleModel::UpdateHp));
    }
    cdAttribution = TakeAttribution(userMgr, GameEnum::AttType::AtkSpeed);
    if (cdAttribution != nullptr)
        m_CdConnection = cdAttribution->OnChangedEvent.Connect(
            engine::Action<FightAttribution*>(this, &RoleModel::UpdateCd));
    atkAttribution = TakeAttribution(userMgr, GameEnum::AttType::Atk);
    critAttribution = TakeAttribution(userMgr, GameEnum::AttType::Crit);
    critHurtAttribution = TakeAttribution(userMgr, GameEnum::AttType::CritHurt);
    doubleAttribution = TakeAttribution(userMgr, GameEnum::AttType::DoubleAtk);
    tripleAttribution = TakeAttribution(userMgr, GameEnum::AttType::TripleAtk);
    // Runs after the attributes are taken, because the Refresh inside it reads hpAttribution to
    // fill hp.
    GameModel::Init(guid, proBase);
    Info = dynamic_cast<HeroInfo*>(dataBase.get());
    SetAtkDis(7.0f);
    // Written to the field directly, so no cooldown event is raised. AtkCd returns this value when
    // the attack speed is missing or unusable.
    atkCd = 1.0;
    SetSpeed(5.0f);
}

// While the attribute exists, a value stored with SetRecoverHp stays hidden behind it. The same
// holds for the setters of the getters below.
double RoleModel::RecoverHp() const
{
    return recoverHpAttribution != nullptr ? recoverHpAttribution->NowValue : GameModel::RecoverHp();
}

double RoleModel::Crit() const
{
    return critAttribution != nullptr ? critAttribution->NowValue : GameModel::Crit();
}

double RoleModel::CritHurt() const
{
    return critHurtAttribution != nullptr ? critHurtAttribution->NowValue : GameModel::CritHurt();
}

double RoleModel::DoubleHit() const
{
    return doubleAttribution != nullptr ? doubleAttribution->NowValue : GameModel::DoubleHit();
}

double RoleModel::TripleHit() const
{
    return tripleAttribution != nullptr ? tripleAttribution->NowValue : GameModel::TripleHit();
}

double RoleModel::Atk() const
{
    return atkAttribution != nullptr ? atkAttribution->NowValue : GameModel::Atk();
}

double RoleModel::AtkCd() const
{
    if (cdAttribution == nullptr) return GameModel::AtkCd();
    const double atkSpeed = cdAttribution->NowValue;
    // The speed comes from the table: 0 or below would stop the hero's attacks for ever (or
    // run them backwards), so the base cooldown stands in.
    if (!(atkSpeed > 0.0) || !std::isfinite(atkSpeed))
    {
        // The flag is mutable because this getter is const; it keeps a bad row from logging at
        // every read.
        if (!m_BadAtkSpeedLogged)
        {
            m_BadAtkSpeedLogged = true;
            engine::Log::Error("RoleModel.AtkCd: FightAttributionTable row " +
                               std::to_string(cdAttribution->Id()) + " gives the attack speed " +
                               std::to_string(atkSpeed) + "; the cooldown stays " +
                               std::to_string(GameModel::AtkCd()) + " s");
        }
        return GameModel::AtkCd();
    }
    // A speed of 2.5 gives 0.4 s between attacks, and 0.5 gives 2 s.
    return 1.0 / atkSpeed;
}

void RoleModel::Refresh()
{
    _heroInfoData = dynamic_cast<HeroInfo*>(dataBase.get());
    // Refills the current HP only; hpMax is set in Init and UpdateHp.
    if (_heroInfoData != nullptr && hpAttribution != nullptr) hp = hpAttribution->NowValue;
}

// A base of 0.1 with a factor sum of 1.5 gives 0.15. The product is not clamped, and without
// userMgr the base is returned unscaled.
float RoleModel::Dodge() const
{
    if (userMgr == nullptr) return dodge;
    const float factor = static_cast<float>(userMgr->GetAllFactors(GameEnum::AttType::AddDodge, -1));
    return dodge * factor;
}

// Leaves isDie alone, so refilling this way does not by itself revive a dead hero.
void RoleModel::ResetHp2Max()
{
    if (hpAttribution != nullptr) hp = hpAttribution->NowValue;
}

void RoleModel::UpdateHp(FightAttribution*)
{
    if (hpAttribution == nullptr) return;
    const double nowValue = hpAttribution->NowValue;
    // Current HP is not scaled: at 80 of 100, a life upgrade to 120 gives 80 of 120. Differences
    // below 0.0001 are ignored.
    if (std::fabs(nowValue - hpMax) >= static_cast<double>(1e-4f)) hpMax = nowValue;
}

void RoleModel::UpdateCd(FightAttribution*)
{
    // Nothing is stored, as AtkCd computes from the attribute; listeners get OnModelChangeEvent
    // here, not OnAtkCdChangeEvent.
    SendModelChangeEvent();
}
