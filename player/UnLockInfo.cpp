#include "player/UnLockInfo.h"

#include "tables/rows/FunctionUnlockTable.h"

#include <algorithm>

UnLockInfo::UnLockInfo(const FunctionUnlockTable* table, std::vector<std::int32_t>* pending)
    : Table(table), m_Pending(pending)
{
    if (Table != nullptr) TaskType = static_cast<GameEnum::TaskType>(Table->UnlockConditionType);
}

std::int32_t UnLockInfo::Id() const
{
    return Table != nullptr ? Table->Id : 0;
}

void UnLockInfo::Update(int conditionId)
{
    // The info stays on its task channel after it opened; a later matching event must not open
    // it again, or every feature listening to it would run its unlock a second time.
    if (UnLock || Table == nullptr || conditionId != Table->UnlockConditionId) return;
    if (PreUnLockInfo == nullptr || PreUnLockInfo->UnLock)
        Open();
    else
        SelfUnLockButPreNotUnlockEvent.Invoke(this);
}

void UnLockInfo::InitPreUnLockInfo(UnLockInfo* info)
{
    PreUnLockInfo = info;
    if (info != nullptr) info->OnChangeEvent.Add(m_Lifetime.Bind(this, &UnLockInfo::PreUnLockInfoChange));
}

void UnLockInfo::PreUnLockInfoChange(UnLockInfo* info)
{
    if (UnLock || info == nullptr || info != PreUnLockInfo || !info->UnLock || m_Pending == nullptr) return;
    if (std::find(m_Pending->begin(), m_Pending->end(), Id()) == m_Pending->end()) return;
    Open();
}

engine::Action<int> UnLockInfo::UpdateHandler()
{
    return m_Lifetime.Bind(this, &UnLockInfo::Update);
}

void UnLockInfo::Open()
{
    UnLock = true;
    OnChangeEvent.Invoke(this);
}
