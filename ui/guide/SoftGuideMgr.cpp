#include "ui/guide/SoftGuideMgr.h"

#include "core/GameEnum.h"
#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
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
    // Started again: the new handler replaces the old one.
    m_Connections.clear();
    m_LastMainTaskId = 0;
    m_LastFinished = false;
    m_SoftGuideTables.clear();
    m_CurrentTable = nullptr;
    // Without the rows or the main tasks no hint can show: the guide stays unstarted and hears
    // nothing.
    m_Started = Injection::HasRequiredServices(
        "SoftGuideMgr", {{"TableManager", tableManager}, {"MainTaskMgr", mainTaskMgr}});
    if (!m_Started) return;
    m_Connections.push_back(mainTaskMgr->SoftGuideChangeEvent().Connect(
        engine::Action<>(this, &SoftGuideMgr::OnMainTaskChangedEvent)));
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
    if (!m_Started) return;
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
    m_Connections.clear();
    m_Started = false;
    // Handed over, not injected: the next Init takes whatever is handed over then.
    mainTaskMgr = nullptr;
}
