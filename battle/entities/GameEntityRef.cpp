/*
 * Stores a guid and its manager in place of a pointer; each Get looks the guid up again, answering
 * nullptr for another kind of entity.
 */
#include "battle/entities/GameEntityRef.h"

#include "battle/entities/GameEntity.h"
#include "core/entities/EntityMgr.h"

void GameEntityRef::Set(GameEntity* entity)
{
    if (entity == nullptr || entity->GetEntityMgr() == nullptr)
    {
        Reset();
        return;
    }
    m_Guid = entity->Guid();
    m_EntityMgr = entity->GetEntityMgr();
}

GameEntity* GameEntityRef::Get() const
{
    if (m_EntityMgr == nullptr) return nullptr;
    return dynamic_cast<GameEntity*>(m_EntityMgr->GetEntity(m_Guid));
}
