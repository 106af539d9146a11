#include "core/save/SavePass.h"

#include "core/save/LocalSave.h"
#include "core/save/SaveMgr.h"

namespace LumoFrameWork
{

SavePass::SavePass(SaveMgr* saveMgr)
{
    if (saveMgr == nullptr) return;
    // The batch is the store's, not the backend's: a backend swapped meanwhile changes nothing.
    if (const auto* local = dynamic_cast<const LocalSave*>(saveMgr->m_ISave.get()))
        m_Batch.emplace(local->Settings());
}

} // namespace LumoFrameWork
