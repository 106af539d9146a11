#pragma once

#include "core/injection/IInjectable.h"
#include "core/world/IDispose.h"
#include "engine/core/Connection.h"

#include <cstdint>
#include <vector>

class ISoftGuideMainTaskSource;
class SoftGuideTable;
class TableManager;

// The soft guide: a pointing hand without a mask. On every change of the main tasks it looks
// up the hint row of the current task and its state, and asks the indicator to point at the
// control marked with the row's task type. Nothing is saved; the row shown last is forgotten
// at exit.
class SoftGuideMgr : public LumoFrameWork::IDispose, public Injection::IInjectable
{
public:
    SoftGuideMgr();
    ~SoftGuideMgr() override;
    SoftGuideMgr(const SoftGuideMgr&) = delete;
    SoftGuideMgr& operator=(const SoftGuideMgr&) = delete;

    void InjectMembers(Injection::Injector& injector) override;

    // Listens to the main tasks and loads the rows; nothing shows before the next change.
    void Init();
    // The main tasks changed: hides the hint of another task or state, shows the new one.
    void OnMainTaskChangedEvent();
    // The first row of that main task and receive type, or nullptr.
    const SoftGuideTable* GetTable(std::int32_t id, std::int32_t receiveType) const;
    // Stops listening and drops the main-task manager.
    void Dispose() override;

    const SoftGuideTable* CurrentTable() const { return m_CurrentTable; }
    const std::vector<const SoftGuideTable*>& SoftGuideTables() const { return m_SoftGuideTables; }

    // Both required, checked once in Init. The main-task manager lives above the UI: whoever
    // makes the soft guide hands it over before Init.
    TableManager* tableManager = nullptr;
    ISoftGuideMainTaskSource* mainTaskMgr = nullptr;

private:
    std::vector<const SoftGuideTable*> m_SoftGuideTables;
    const SoftGuideTable* m_CurrentTable = nullptr;
    std::int32_t m_LastMainTaskId = 0;
    bool m_LastFinished = false;
    // Set once Init found its services.
    bool m_Started = false;
    // Every handler the guide keeps while started, cleared in one call.
    std::vector<engine::Connection> m_Connections;
};
