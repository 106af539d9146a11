/*
 * Passes task events to the handlers registered for their type. InitTaskAction makes one entry for
 * each type in MainTaskTypeTable, and the other calls do nothing for a type without an entry.
 */
#include "player/UserMgr.h"

#include "engine/core/Log.h"
#include "tables/TableManager.h"
#include "tables/rows/MainTaskTypeTable.h"

void UserMgr::InitTaskAction()
{
    // Drops the registered handlers too, so handlers must be registered after this call, not
    // before.
    allTaskActions.clear();
    if (_tableManager == nullptr) return;
    const TableRows<MainTaskTypeTable> rows = _tableManager->GetTables<MainTaskTypeTable>();
    if (!rows)
    {
        engine::Log::Error(
            "UserMgr.InitTaskAction: MainTaskTypeTable could not be read; no task event reaches anyone");
        return;
    }
    // A repeated Id keeps its first entry.
    for (const MainTaskTypeTable* row : *rows)
        if (row != nullptr) allTaskActions.try_emplace(static_cast<GameEnum::TaskType>(row->Id));
}

void UserMgr::RegisterTaskEvent(GameEnum::TaskType type, TaskHandler changeCbk)
{
    const auto it = allTaskActions.find(type);
    if (it == allTaskActions.end()) return;
    it->second.Add(std::move(changeCbk));
}

void UserMgr::UnRegisterTaskEvent(GameEnum::TaskType type, const TaskHandler& changeCbk)
{
    const auto it = allTaskActions.find(type);
    if (it == allTaskActions.end()) return;
    // The entry itself stays when its handlers are gone, so the type can be registered for again.
    it->second.Remove(changeCbk);
}

void UserMgr::DispatchTaskEvent(GameEnum::TaskType type, int value)
{
    const auto it = allTaskActions.find(type);
    if (it == allTaskActions.end()) return;
    // The broadcast holds its own snapshot, so a handler may even clear the hub while it runs.
    it->second.Invoke(value);
}
