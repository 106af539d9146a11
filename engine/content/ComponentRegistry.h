#pragma once

#include "engine/core/GameObject.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine
{

class Component;
class TemplateRefs;
class TemplateSettings;

// The fixed set of component types a view template may name, by type name. Each type has a
// factory (AddComponent<T>) and a settings function that reads its TemplateSettings and asks
// TemplateRefs for references. "Transform" and "RectTransform" are known for references but
// cannot be added (they come with the object).
class ComponentRegistry
{
public:
    using Apply = std::function<void(Component&, const TemplateSettings&, TemplateRefs&)>;

    struct Entry
    {
        std::string name;
        std::type_index type = typeid(void);
        std::function<Component*(GameObject&)> create; // empty for the transforms
        std::function<Component*(const GameObject&)> find;
        Apply apply;
    };

    // Registers T under typeName. Registering the same type again replaces its settings
    // function; a name already taken by another type is refused (logged, false).
    template <class T>
    static bool Register(std::string typeName,
                         std::function<void(T&, const TemplateSettings&, TemplateRefs&)> apply = {})
    {
        static_assert(std::is_base_of_v<Component, T>,
                      "ComponentRegistry::Register<T> needs a Component type");
        Entry entry;
        entry.name = typeName;
        entry.type = typeid(T);
        entry.create = [](GameObject& object) -> Component* { return object.AddComponent<T>(); };
        entry.find = [](const GameObject& object) -> Component* { return object.GetComponent<T>(); };
        if (apply)
            entry.apply = [apply = std::move(apply)](Component& component, const TemplateSettings& settings,
                                                     TemplateRefs& refs)
            { apply(static_cast<T&>(component), settings, refs); };
        return Add(std::move(entry));
    }

    static bool Unregister(std::string_view typeName);
    static bool Has(std::string_view typeName);
    // nullptr when the name is not registered.
    static const Entry* Find(std::string_view typeName);
    // The first component of the registered type on the object (nullptr when none or unknown).
    static Component* FindOn(const GameObject& object, std::string_view typeName);
    static std::vector<std::string> TypeNames();

private:
    static bool Add(Entry entry);
    static std::map<std::string, Entry, std::less<>>& Entries();
};

} // namespace engine
