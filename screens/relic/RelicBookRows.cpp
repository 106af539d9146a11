/*
 * Flattens a title map into a single run of rows and delivers it when the list can take it. Show
 * keeps the map and HandleModels sends it, either at once or from the Initialized signal that Bind
 * connects.
 */
#include "screens/relic/RelicBookRows.h"

void RelicBookRows::Bind(RelicGridAdapter::RelicGridAdapter* adapter)
{
    // Binding again must not leave the earlier list's signal connected.
    Release();
    m_Adapter = engine::Handle<RelicGridAdapter::RelicGridAdapter>(adapter);
    if (adapter != nullptr && !adapter->IsInitialized())
        m_Initialized = adapter->Initialized().Connect([this] { HandleModels(); });
}

void RelicBookRows::Release()
{
    m_Initialized.Disconnect();
    m_Adapter = {};
}

void RelicBookRows::Show(RelicTitleMap models)
{
    m_Models = std::move(models);
    RelicGridAdapter::RelicGridAdapter* adapter = m_Adapter.Get();
    if (adapter != nullptr && adapter->IsInitialized()) HandleModels();
}

void RelicBookRows::HandleModels()
{
    RelicGridAdapter::RelicGridAdapter* adapter = m_Adapter.Get();
    if (adapter == nullptr || adapter->Data() == nullptr) return;
    std::vector<std::shared_ptr<RelicGridAdapter::RelicBaseModel>> rows;
    // Title A with items a1 and a2, followed by a folded B, gives the rows A, a1, a2, B.
    for (const auto& [title, items] : m_Models)
    {
        rows.push_back(title);
        rows.insert(rows.end(), items.begin(), items.end());
    }
    // Emptied and refilled in one step.
    adapter->SetItems(std::move(rows));
}
