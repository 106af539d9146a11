#pragma once

#include "core/injection/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"

#include <mutex>
#include <string>
#include <type_traits>

namespace LumoFrameWork
{

// One scene-wide component of type T, found in the loaded scenes or made on first use. The
// object is not kept across scene loads by this base; once the component is destroyed the next
// Instance finds or makes another.
template <class T> class Singleton : public engine::Component
{
public:
    static T* Instance()
    {
        static_assert(std::is_base_of_v<Singleton<T>, T>, "Singleton<T> is the base of T");
        std::lock_guard<std::mutex> guard(s_Lock);
        if (T* known = s_Instance.Get()) return known;
        for (engine::GameObject* root : engine::Runtime::RootObjects())
        {
            if (T* found = root->GetComponentInChildren<T>(false))
            {
                s_Instance = engine::Handle<T>(found);
                return found;
            }
        }
        T* made = engine::GameObject::Create(ClassName())->AddComponent<T>();
        s_Instance = engine::Handle<T>(made);
        return made;
    }

    // Nothing reads it.
    static inline bool Destory = false;

private:
    // The class name without its namespaces ("AppStart").
    static std::string ClassName()
    {
        std::string name = Injection::TypeName(typeid(T));
        const std::size_t colon = name.rfind("::");
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }

    static inline engine::Handle<T> s_Instance;
    static inline std::mutex s_Lock;
};

} // namespace LumoFrameWork
