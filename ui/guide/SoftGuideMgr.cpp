#include "ui/guide/SoftGuideMgr.h"

#include "core/GameEnum.h"
#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "engine/core/Log.h"
#include "tables/TableManager.h"
#include "tables/rows/SoftGuideTable.h"
#include "ui/guide/ISoftGuideMainTaskSource.h"

#include <string>

SoftGuideMgr::SoftGuideMgr() = default;

SoftGuideMgr::~SoftGuideMgr()
{
    Dispose();
}

void SoftGuideMgr::InjectMembers(Injection::Injector& injector)
{
    injector.Member(tableManager);
}

void SoftGuideMgr::Init()
{
    m_MainTaskChange.Disconnect();
    if (mainTaskMgr != nullptr)
        m_MainTaskChange = mainTaskMgr->SoftGuideChangeEvent().Connect(
            engine::Action<>(this, &SoftGuideMgr::OnMainTaskChangedEvent));
    else
        engine::Log::Failure("no main-task manager was handed over; no hint shows");
    m_LastMainTaskId = 0;
    m_LastFinished = false;
    m_SoftGuideTables.clear();
    m_CurrentTable = nullptr;
    if (tableManager == nullptr)
    {
        engine::Log::Failure("no table manager; no hint shows");
        return;
    }
    const TableRows<SoftGuideTable> rows = tableManager->GetTables<SoftGuideTable>();
    if (!rows)
    {
        engine::Log::Failure("the soft-guide table could not be had; no hint shows");
        return;
    }
    for (const SoftGuideTable* row : *rows)
    {
        // A row that names no task type could never find its control.
        if (!GameEnum::IsDefined(static_cast<GameEnum::TaskType>(row->TaskType)))
        {
            engine::Log::Failure("SoftGuideTable row " + std::to_string(row->Id) + " TaskType " +
                                 std::to_string(row->TaskType) + " is not a task type; the row is left out");
            continue;
        }
        m_SoftGuideTables.push_back(row);
    }
}

void SoftGuideMgr::OnMainTaskChangedEvent()
{
    if (mainTaskMgr == nullptr) return;
    const std::optional<ISoftGuideMainTaskSource::MainTask> task = mainTaskMgr->SoftGuideMainTask();
    if (!task) return;
    const std::int32_t id = task->Id;
    const std::int32_t receive = task->Finish ? 1 : 0;
    // The row stays current after hiding, so the same task and state raise nothing new.
    if (m_CurrentTable != nullptr &&
        (m_CurrentTable->MainTaskId != id || m_CurrentTable->ReceiveType != receive))
        LumoFrameWork::EventManager::HideSoftGuideEvent.BroadCastEvent();
    const SoftGuideTable* row = GetTable(id, receive);
    if (row != nullptr && row != m_CurrentTable)
    {
        m_CurrentTable = row;
        LumoFrameWork::EventManager::ShowSoftGuideEvent.BroadCastEvent(
            static_cast<GameEnum::TaskType>(row->TaskType), receive);
    }
}

const SoftGuideTable* SoftGuideMgr::GetTable(std::int32_t id, std::int32_t receiveType) const
{
    for (const SoftGuideTable* row : m_SoftGuideTables)
        if (row->MainTaskId == id && row->ReceiveType == receiveType) return row;
    return nullptr;
}

void SoftGuideMgr::Dispose()
{
    m_MainTaskChange.Disconnect();
    mainTaskMgr = nullptr;
}
