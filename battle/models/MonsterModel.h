#pragma once

#include "battle/models/GameModel.h"

#include <cstdint>
#include <memory>

class MonsterInfo;

// A monster's fight numbers, copied once from its spawn record; the dungeon kinds overwrite some
// of them afterwards.
class MonsterModel : public GameModel
{
public:
    MonsterModel();
    ~MonsterModel() override;

    bool Disposed() const override { return m_Disposed; }
    void SetDisposed(bool value) override { m_Disposed = value; }
    // The base Init, then the record's cooldown, Speed 1.2 and AtkDis 2.
    void Init(std::int32_t guid, const std::shared_ptr<LumoFrameWork::ModelInitPropBase>& proBase) override;
    double AtkCd() const override;
    // AtkCd back to the record's, through the setter.
    void ResetCd() override;
    // Hp, HpMax and Atk from the record, without events.
    void Refresh() override;

    // nullptr when the model was made from another kind of record.
    ::MonsterInfo* MonsterInfo() const { return _monsterInfo; }

private:
    ::MonsterInfo* _monsterInfo = nullptr;
    bool m_Disposed = false;
};
