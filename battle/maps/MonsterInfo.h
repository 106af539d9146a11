#pragma once

#include "core/models/DataBase.h"

#include <cstdint>

class ArtResourceTable;
class MonsterTable;
class TableManager;

// What one monster's fight model is made from: its row, its starting values and its drop. Kept
// by shared pointer, as the model's init property holds it.
class MonsterInfo : public LumoFrameWork::DataBase
{
public:
    // A monster id without a MonsterTable row still gives a record; its rows stay empty.
    MonsterInfo(TableManager* tableMgr, std::int32_t id, bool isBoss, double hp, double atk,
                std::int32_t dropId, double dropCount, float atkCd);

    double Hp() const { return m_Hp; }
    void SetHp(double value) { m_Hp = value; }
    double Atk() const { return m_Atk; }
    void SetAtk(double value) { m_Atk = value; }
    // Seconds between attacks.
    float AtkCd() const { return m_AtkCd; }
    void SetAtkCd(float value) { m_AtkCd = value; }
    bool IsBoss() const { return m_IsBoss; }
    void SetIsBoss(bool value) { m_IsBoss = value; }
    // Reward id paid on death; 0 pays nothing.
    std::int32_t DropId() const { return m_DropId; }
    void SetDropId(std::int32_t value) { m_DropId = value; }
    double DropCount() const { return m_DropCount; }
    void SetDropCount(double value) { m_DropCount = value; }

    // The monster's row; nullptr when the id has none.
    const MonsterTable* Table() const { return m_Table; }
    void SetTable(const MonsterTable* value) { m_Table = value; }
    // Art rows of the row's ResId, HitResId and DeathResId; nullptr when absent.
    const ArtResourceTable* ArtMonsterTable() const { return m_ArtMonsterTable; }
    void SetArtMonsterTable(const ArtResourceTable* value) { m_ArtMonsterTable = value; }
    const ArtResourceTable* ArtMonsterHitTable() const { return m_ArtMonsterHitTable; }
    void SetArtMonsterHitTable(const ArtResourceTable* value) { m_ArtMonsterHitTable = value; }
    const ArtResourceTable* ArtMonsterDeadTable() const { return m_ArtMonsterDeadTable; }
    void SetArtMonsterDeadTable(const ArtResourceTable* value) { m_ArtMonsterDeadTable = value; }

private:
    double m_Hp = 0.0;
    double m_Atk = 0.0;
    float m_AtkCd = 1.0f;
    bool m_IsBoss = false;
    std::int32_t m_DropId = 0;
    double m_DropCount = 0.0;
    const MonsterTable* m_Table = nullptr;
    const ArtResourceTable* m_ArtMonsterTable = nullptr;
    const ArtResourceTable* m_ArtMonsterHitTable = nullptr;
    const ArtResourceTable* m_ArtMonsterDeadTable = nullptr;
};
