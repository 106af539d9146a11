#pragma once

#include "core/entities/EntityBase.h"
#include "tables/rules/GameHelperEntities.h"

#include <algorithm>
#include <optional>
#include <vector>

// Target choice by the positions of the entities' views. The entity classes are template
// arguments (the hero's and the monsters' lists); each works on any battle entity type.
namespace GameHelper
{

// The 2D distance between the two entities' views; none when either has no view.
std::optional<float> ViewDistance(const LumoFrameWork::EntityBase* from, const LumoFrameWork::EntityBase* to);

// The x of the entity's view position is below 5.4 world units (the right edge of the screen);
// false for no entity or no view.
bool InScreenRange(const LumoFrameWork::EntityBase* entity);

// A new list of the entities of targets (list order) that are not disposed and whose views lie
// within distance of fromEntity's view (dead but not yet disposed ones too), sorted by ascending
// view x; views closer than 0.001 in x have no fixed order. Empty when fromEntity is missing or
// disposed.
template <class TEntity>
std::vector<TEntity*> GetInDisEntity(const LumoFrameWork::EntityBase* fromEntity, float distance,
                                     const std::vector<TEntity*>& targets)
{
    std::vector<TEntity*> result;
    if (fromEntity == nullptr || fromEntity->Disposed()) return result;
    for (TEntity* entity : targets)
    {
        if (entity == nullptr || entity->Disposed()) continue;
        const std::optional<float> dis = ViewDistance(fromEntity, entity);
        if (dis && *dis <= distance) result.push_back(entity);
    }
    std::sort(result.begin(), result.end(),
              [](const TEntity* a, const TEntity* b) { return ViewXLess(a, b); });
    return result;
}

// The entity of targets nearest to fromEntity's view, skipping missing entries, entries without
// a view, fromEntity itself and members of ignoreEntities (when given); the earlier entry wins
// on equal distances. None when fromEntity is missing or targets is empty.
template <class TEntity>
TEntity* GetNearEntity(const LumoFrameWork::EntityBase* fromEntity, const std::vector<TEntity*>& targets,
                       const std::vector<TEntity*>* ignoreEntities = nullptr)
{
    if (fromEntity == nullptr || targets.empty()) return nullptr;
    TEntity* nearest = nullptr;
    float nearestDis = 0.0f;
    for (TEntity* entity : targets)
    {
        if (entity == nullptr || entity == fromEntity) continue;
        if (ignoreEntities != nullptr &&
            std::find(ignoreEntities->begin(), ignoreEntities->end(), entity) != ignoreEntities->end())
            continue;
        const std::optional<float> dis = ViewDistance(fromEntity, entity);
        if (!dis) continue;
        if (nearest == nullptr || *dis < nearestDis)
        {
            nearest = entity;
            nearestDis = *dis;
        }
    }
    return nearest;
}

// The non-disposed entity of targets farthest from fromEntity's view; the earlier entry wins on
// equal distances and an entity at distance 0 is never chosen. None when fromEntity is missing
// or disposed, or targets is empty.
template <class TEntity>
TEntity* GetFarEntity(const LumoFrameWork::EntityBase* fromEntity, const std::vector<TEntity*>& targets)
{
    if (fromEntity == nullptr || fromEntity->Disposed() || targets.empty()) return nullptr;
    TEntity* farthest = nullptr;
    float farthestDis = 0.0f;
    for (TEntity* entity : targets)
    {
        if (entity == nullptr || entity->Disposed()) continue;
        const std::optional<float> dis = ViewDistance(fromEntity, entity);
        if (dis && *dis > farthestDis)
        {
            farthest = entity;
            farthestDis = *dis;
        }
    }
    return farthest;
}

} // namespace GameHelper
