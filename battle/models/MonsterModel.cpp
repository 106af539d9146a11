#include "battle/models/MonsterModel.h"

MonsterModel::MonsterModel() = default;

MonsterModel::~MonsterModel() = default;

void MonsterModel::Init(std::int32_t guid, const std::shared_ptr<LumoFrameWork::ModelInitPropBase>& proBase)
{
    GameModel::Init(guid, proBase);
    SetSpeed(1.2f);
    SetAtkDis(2.0f);
}

double MonsterModel::AtkCd() const
{
    return atkCd;
}

void MonsterModel::ResetCd() {}

void MonsterModel::Refresh() {}
