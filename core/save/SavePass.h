#pragma once

#include "engine/storage/StoredSettings.h"

#include <optional>

namespace LumoFrameWork
{

class SaveMgr;

// One save pass: every record saved while it lives reaches the disk in one transaction with the
// others, so what one step earned and marked in two records is never stored half. With the
// local backend it is a batch of the stored settings (StoredSettings::Batch); passes nest, the
// outermost commits. The network backend has no transactions: there it holds nothing.
class SavePass
{
public:
    // A null saveMgr, or one without a local backend, opens nothing.
    explicit SavePass(SaveMgr* saveMgr);
    SavePass(const SavePass&) = delete;
    SavePass& operator=(const SavePass&) = delete;

private:
    std::optional<engine::StoredSettings::Batch> m_Batch;
};

} // namespace LumoFrameWork
