#pragma once

#include "core/entities/EntityBase.h"
#include "core/entities/EntityMgr.h"
#include "core/models/ModelMgr.h"

#include <cstdint>

// Look-ups between battle entities and their models, and the order of the distance search.
// The battle's model and entity classes are template arguments: this library sits below them.
namespace GameHelper
{

// The TModel registered under the entity's guid; nullptr for no entity or manager.
template <class TModel>
TModel* GetModel(const LumoFrameWork::ModelMgr* modelMgr, const LumoFrameWork::EntityBase* entity)
{
    if (modelMgr == nullptr || entity == nullptr) return nullptr;
    return modelMgr->GetModel<TModel>(entity->Guid());
}

// Whether there is a model and it has not died (its isDie flag).
template <class TModel> bool Alive(const TModel* model)
{
    return model != nullptr && !model->isDie;
}

// The entity registered under the model's guid when it is a TEntity; nullptr otherwise.
template <class TEntity, class TModel>
TEntity* GetEntity(const LumoFrameWork::EntityMgr* entityMgr, const TModel* model)
{
    if (entityMgr == nullptr || model == nullptr) return nullptr;
    return dynamic_cast<TEntity*>(entityMgr->GetEntity(static_cast<std::int32_t>(model->Guid())));
}

// The game's comparison of two entities by the x of their views: (a.x − b.x) × 1000 truncated,
// so views closer than 0.001 compare equal. An entity without a view comes after every other.
std::int32_t CompareByViewX(const LumoFrameWork::EntityBase* a, const LumoFrameWork::EntityBase* b);
// A strict weak order for sorting (ascending view x, viewless last). The truncated comparison
// above is not transitive in its "equal" answers, which sorting algorithms require; views closer
// than 0.001 have no defined order there, so ordering them by their exact x is one of its orders.
bool ViewXLess(const LumoFrameWork::EntityBase* a, const LumoFrameWork::EntityBase* b);

} // namespace GameHelper
