#pragma once

#include "core/world/IDispose.h"

#include <cstdint>
#include <memory>

namespace LumoFrameWork
{

class ModelInitPropBase;

// The live numbers of one battle unit. The model manager gives it its guid at Init.
class ModelBase : public IDispose
{
public:
    std::int32_t Guid() const { return guid; }
    void SetGuid(std::int32_t value) { guid = value; }

    virtual bool Disposed() const = 0;
    virtual void SetDisposed(bool value) = 0;
    // Must store the guid it is given.
    virtual void Init(std::int32_t guid, const std::shared_ptr<ModelInitPropBase>& propBase) = 0;

protected:
    std::int32_t guid = 0;
};

} // namespace LumoFrameWork
