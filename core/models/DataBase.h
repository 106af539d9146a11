#pragma once

#include "engine/core/Signal.h"

#include <cstdint>

class TableManager;
class UserMgr;

namespace LumoFrameWork
{

class ModelBase;

// Base of the data records models are built from (the hero's and a wave monster's).
class DataBase
{
public:
    virtual ~DataBase() = default;

    // Told when a model has been built from this record.
    engine::Signal<DataBase, ModelBase*> ModelInitEvent;

    std::int32_t Id() const { return m_Id; }
    void SetId(std::int32_t value) { m_Id = value; }

    // Runs ModelInitEvent with the model.
    void OnInit(ModelBase* model) { ModelInitEvent.Invoke(model); }

protected:
    std::int32_t m_Id = 0;
    // Set by the subclass.
    TableManager* tableMgr = nullptr;
    UserMgr* userMgr = nullptr;
};

} // namespace LumoFrameWork
