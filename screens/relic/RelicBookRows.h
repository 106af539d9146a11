#pragma once

#include "engine/core/Action.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "ui/widgets/lists/RelicGridAdapter.h"

#include <memory>
#include <utility>
#include <vector>

// The title map of the relic and trait books: each title with its item rows, in insertion order.
using RelicTitleMap = std::vector<std::pair<std::shared_ptr<RelicGridAdapter::RelicTitleModel>,
                                            std::vector<std::shared_ptr<RelicGridAdapter::RelicItemModel>>>>;

// Shows a title map in a book's two-kind list: the rows are set at once when the list has
// started, else when it reports that it has. Its connections go with it.
class RelicBookRows
{
public:
    void Bind(RelicGridAdapter::RelicGridAdapter* adapter);
    void Release();
    void Show(RelicTitleMap models);
    const RelicTitleMap& Shown() const { return m_Models; }
    RelicGridAdapter::RelicGridAdapter* Adapter() const { return m_Adapter.Get(); }

private:
    void HandleModels();

    engine::Handle<RelicGridAdapter::RelicGridAdapter> m_Adapter;
    RelicTitleMap m_Models;
    engine::Connection m_Initialized;
};
