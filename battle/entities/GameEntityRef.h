#pragma once

#include <cstdint>

class GameEntity;

namespace LumoFrameWork
{
class EntityMgr;
}

// A fighting entity kept across frames, held by its guid: the entity manager frees a removed
// entity at its next update, so a kept pointer could outlive it. Get answers the live entity,
// or nullptr once it has been removed (or when none is held).
class GameEntityRef
{
public:
    GameEntityRef() = default;

    // Holds the entity (nullptr or an entity without a manager: holds none).
    void Set(GameEntity* entity);
    void Reset()
    {
        m_Guid = 0;
        m_EntityMgr = nullptr;
    }
    GameEntity* Get() const;
    std::int32_t Guid() const { return m_Guid; }
    bool Holds() const { return m_EntityMgr != nullptr; }

private:
    std::int32_t m_Guid = 0;
    LumoFrameWork::EntityMgr* m_EntityMgr = nullptr;
};
