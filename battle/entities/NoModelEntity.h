#pragma once

#include "core/entities/EntityBase.h"

#include <cstdint>

// Base of the small battle entities without a fight model (health bars, floating numbers).
class NoModelEntity : public LumoFrameWork::EntityBase
{
public:
    explicit NoModelEntity(std::int32_t guid) : EntityBase(guid) {}

    // Only marks the entity ready: no model and no loader are looked up.
    void Init() override { inited = true; }
};
