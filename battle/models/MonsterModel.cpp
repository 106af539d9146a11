/*
 * Fills a monster's fight numbers from its MonsterInfo record: the base Init calls Refresh for HP
 * and attack, then Init adds the cooldown and fixed speed and range.
 */
#include "battle/models/MonsterModel.h"

#include "battle/maps/MonsterInfo.h"
#include "core/models/DataBase.h"
#include "engine/core/Log.h"

#include <string>

MonsterModel::MonsterModel() = default;

MonsterModel::~MonsterModel() = default;

void MonsterModel::Init(std::int32_t guid, const std::shared_ptr<LumoFrameWork::ModelInitPropBase>& proBase)
{
    // Has to come first, since the Refresh inside it sets the _monsterInfo tested below.
    GameModel::Init(guid, proBase);
    if (_monsterInfo != nullptr)
        atkCd = static_cast<double>(_monsterInfo->AtkCd());
    else
        engine::Log::Failure("model " + std::to_string(guid) +
                             " is made without a MonsterInfo; it keeps its zero values");
    SetSpeed(1.2f);
    SetAtkDis(2.0f);
}

double MonsterModel::AtkCd() const
{
    return atkCd;
}

void MonsterModel::ResetCd()
{
    if (_monsterInfo != nullptr) SetAtkCd(static_cast<double>(_monsterInfo->AtkCd()));
}

void MonsterModel::Refresh()
{
    // A borrowed pointer: the shared pointer in dataBase keeps the record alive.
    _monsterInfo = dynamic_cast<::MonsterInfo*>(dataBase.get());
    if (_monsterInfo == nullptr) return;
    hp = _monsterInfo->Hp();
    hpMax = _monsterInfo->Hp();
    atk = _monsterInfo->Atk();
}
