#pragma once

#include "core/models/DataBase.h"

#include <memory>

class BaseTable;

namespace LumoFrameWork
{

class ModelBase;

// What a model is built from: a table row (kept by the table manager for the run) or a data
// record.
class ModelInitPropBase
{
public:
    explicit ModelInitPropBase(const BaseTable* table) : m_Table(table) {}
    explicit ModelInitPropBase(std::shared_ptr<DataBase> dataBase) : m_DataBase(std::move(dataBase)) {}
    virtual ~ModelInitPropBase() = default;

    const BaseTable* Table() const { return m_Table; }
    const std::shared_ptr<DataBase>& GetDataBase() const { return m_DataBase; }

    // Passes the new model to the record's OnInit, when there is a record.
    void OnInit(ModelBase* model)
    {
        if (m_DataBase) m_DataBase->OnInit(model);
    }

private:
    const BaseTable* m_Table = nullptr;
    std::shared_ptr<DataBase> m_DataBase;
};

} // namespace LumoFrameWork
