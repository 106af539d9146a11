/*
 * Hands this injector to the object's own InjectMembers; objects without an injectable side are
 * passed over silently.
 */
#include "core/injection/Injector.h"

#include "engine/core/Log.h"

namespace Injection
{

void Injector::Inject(ObjectRef value)
{
    if (IInjectable* injectable = value.Injectable()) injectable->InjectMembers(*this);
}

void Injector::LogAbsent()
{
    engine::Log::Error("Injector.Inject<T>: absent object");
}

} // namespace Injection
