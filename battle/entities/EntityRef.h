#pragma once

#include "core/entities/EntityMgr.h"

#include <cstddef>
#include <cstdint>

// An entity kept across frames, held by its guid: the entity manager frees a removed entity at
// its next update (and a capped pool may take a bar's view back, removing its entity), so a
// kept pointer could outlive it. Get answers the live entity, or nullptr once it has been
// removed. The manager is bound once by the owner; assigning without one holds nothing.
template <class T> class EntityRef
{
public:
    EntityRef() = default;

    void Bind(LumoFrameWork::EntityMgr* entityMgr) { m_EntityMgr = entityMgr; }

    void Set(T* entity)
    {
        m_Holds = entity != nullptr && m_EntityMgr != nullptr;
        m_Guid = m_Holds ? entity->Guid() : 0;
    }
    EntityRef& operator=(T* entity)
    {
        Set(entity);
        return *this;
    }
    void Reset()
    {
        m_Holds = false;
        m_Guid = 0;
    }

    T* Get() const
    {
        if (!m_Holds || m_EntityMgr == nullptr) return nullptr;
        return dynamic_cast<T*>(m_EntityMgr->GetEntity(m_Guid));
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const EntityRef& ref, std::nullptr_t) { return ref.Get() == nullptr; }
    friend bool operator==(const EntityRef& ref, const T* entity) { return ref.Get() == entity; }

    std::int32_t Guid() const { return m_Guid; }
    bool Holds() const { return m_Holds; }

private:
    std::int32_t m_Guid = 0;
    bool m_Holds = false;
    LumoFrameWork::EntityMgr* m_EntityMgr = nullptr;
};
