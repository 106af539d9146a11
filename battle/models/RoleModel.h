#pragma once

#include "battle/models/GameModel.h"
#include "engine/core/Connection.h"

#include <cstdint>
#include <memory>

class FightAttribution;
class HeroInfo;

// The hero's fight numbers: live views of the player's eight strengthened attributes, so every
// upgrade reaches the battle at once. Made anew for every hero spawn.
class RoleModel : public GameModel
{
public:
    RoleModel();
    ~RoleModel() override;

    bool Disposed() const override { return m_Disposed; }
    void SetDisposed(bool value) override { m_Disposed = value; }
    // Takes the eight attributes and follows life and attack speed, then the base Init, then
    // AtkDis 7, a cooldown field of 1 and Speed 5.
    void Init(std::int32_t guid, const std::shared_ptr<LumoFrameWork::ModelInitPropBase>& proBase) override;
    // The getters read the attribute's NowValue (the field while the attribute is missing).
    double RecoverHp() const override;
    double Crit() const override;
    double CritHurt() const override;
    double DoubleHit() const override;
    double TripleHit() const override;
    double Atk() const override;
    // 1 / the attack speed: the speed is attacks per second.
    double AtkCd() const override;
    void Refresh() override;

    // The hero record set by Refresh; nullptr for another kind of record.
    HeroInfo* HeroInfoData() const { return _heroInfoData; }
    // The same record, set by Init.
    HeroInfo* Info = nullptr;

    // The base dodge chance times the dodge factor sum (single precision).
    float Dodge() const;
    void SetDodge(float value) { dodge = value; }

    // Hp back to the life attribute's value, without an event.
    void ResetHp2Max();

    FightAttribution* hpAttribution = nullptr;
    FightAttribution* cdAttribution = nullptr;
    FightAttribution* atkAttribution = nullptr;
    FightAttribution* critAttribution = nullptr;
    FightAttribution* critHurtAttribution = nullptr;
    FightAttribution* recoverHpAttribution = nullptr;
    FightAttribution* doubleAttribution = nullptr;
    FightAttribution* tripleAttribution = nullptr;
    float dodge = 0.0f;

private:
    // The life attribute changed: a new maximum, without an event.
    void UpdateHp(FightAttribution* attribution);
    // The attack speed changed: the change event, so the entity reads the new cooldown.
    void UpdateCd(FightAttribution* attribution);

    HeroInfo* _heroInfoData = nullptr;
    bool m_Disposed = false;
    // Logged once per model: an attack speed of 0 or below would make the cooldown endless.
    mutable bool m_BadAtkSpeedLogged = false;
    engine::Connection m_HpConnection;
    engine::Connection m_CdConnection;
};
