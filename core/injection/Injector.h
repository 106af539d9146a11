#pragma once

#include "core/injection/Context.h"
#include "core/injection/ObjectRef.h"
#include "core/world/IDispose.h"

#include <type_traits>

namespace Injection
{

// Fills injected members from one context. Each injectable class lists its members in
// InjectMembers; a member whose type the context does not hold is set to nullptr and the
// context logs the miss.
class Injector : public LumoFrameWork::IDispose
{
public:
    explicit Injector(Context& context) : m_Context(&context) {}

    // Fills the members of value's runtime class; an absent value is ignored.
    void Inject(ObjectRef value);

    // Fills the members of the static type T only (for an object held through a base type).
    // Written Inject<T>(value); an absent value is logged.
    template <class T> void Inject(std::type_identity_t<T>* value)
    {
        if (value == nullptr)
        {
            LogAbsent();
            return;
        }
        value->T::InjectMembers(*this);
    }

    // One injected member, overwritten with the context's object of exactly type T.
    template <class T> void Member(T*& field) { field = static_cast<T*>(m_Context->Get(typeid(T))); }

    template <class T> T* Get() const { return m_Context->Get<T>(); }

    Context& GetContext() const { return *m_Context; }

    void Dispose() override {}

private:
    static void LogAbsent();

    Context* m_Context;
};

} // namespace Injection
