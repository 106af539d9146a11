#pragma once

#include "core/injection/IInjectable.h"

#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace Injection
{

// Any object handed to the context or the injector: its exact runtime type, the address of the
// whole object, and its injectable side when it has one. Made implicitly from a pointer.
class ObjectRef
{
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}

    template <class T> ObjectRef(T* object)
    {
        if (object == nullptr) return;
        using U = std::remove_cv_t<T>;
        U* self = const_cast<U*>(object);
        if constexpr (std::is_polymorphic_v<U>)
        {
            m_Type = typeid(*self);
            m_Address = dynamic_cast<void*>(self);
            m_Injectable = dynamic_cast<IInjectable*>(self);
        }
        else
        {
            m_Type = typeid(U);
            m_Address = self;
        }
    }

    bool IsNull() const { return m_Address == nullptr; }
    explicit operator bool() const { return !IsNull(); }
    std::type_index Type() const { return m_Type; }
    void* Address() const { return m_Address; }
    IInjectable* Injectable() const { return m_Injectable; }

private:
    std::type_index m_Type = typeid(void);
    void* m_Address = nullptr;
    IInjectable* m_Injectable = nullptr;
};

// Readable name of a type for log lines ("LumoFrameWork::Timer").
std::string TypeName(std::type_index type);

} // namespace Injection
