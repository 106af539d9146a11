#pragma once

#include "core/injection/ObjectRef.h"

namespace Injection
{

// Something that injects objects for others (the world, the load and play states).
class IInject
{
public:
    virtual ~IInject() = default;
    // Injects obj.
    virtual void InitInject(ObjectRef obj) = 0;
    // Installs obj in the context, then injects it.
    virtual void InitInjectAndInstall(ObjectRef obj) = 0;
};

} // namespace Injection
