#pragma once

#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{

class Component;
class TemplateAsset;

// References between objects of one template. A setting `{ "ref": "Panel/CloseBtn" }` names an
// object by its path from the template root ("" is the root); `{ "ref": "...", "component":
// "Button" }` names a component by its registered type name. A settings function binds such
// members here; the callbacks run once the whole tree exists, before anything awakes. A
// missing member binds nothing; a malformed or dangling reference is logged and its callback
// is not called (arrays skip the bad element).
class TemplateRefs
{
public:
    struct Target
    {
        GameObject* object = nullptr;
        Component* component = nullptr; // set when the reference names a component
    };

    void BindObject(const TemplateSettings& settings, std::string_view member,
                    std::function<void(GameObject*)> assign);
    void BindObjects(const TemplateSettings& settings, std::string_view member,
                     std::function<void(std::vector<GameObject*>)> assign);

    // The component the reference names, or without "component" the first T on the object.
    template <class T>
    void BindComponent(const TemplateSettings& settings, std::string_view member,
                       std::function<void(T*)> assign)
    {
        BindTargets(settings, member, false,
                    [assign = std::move(assign)](const std::vector<Typed>& targets)
                    {
                        if (!targets.empty())
                            if (T* typed = Cast<T>(targets.front())) assign(typed);
                    });
    }

    template <class T>
    void BindComponents(const TemplateSettings& settings, std::string_view member,
                        std::function<void(std::vector<T*>)> assign)
    {
        BindTargets(settings, member, true,
                    [assign = std::move(assign)](const std::vector<Typed>& targets)
                    {
                        std::vector<T*> out;
                        for (const auto& target : targets)
                            if (T* typed = Cast<T>(target)) out.push_back(typed);
                        assign(std::move(out));
                    });
    }

    // True when the value has the reference form.
    static bool IsReference(const nlohmann::ordered_json& value);

    // Used by the instantiator: resolves every binding against the made tree, in binding order.
    void Resolve(GameObject& root);
    // The template the references come from: a reference that resolves to nothing names its file
    // and is logged once for the template, however often a view is made from it.
    void SetSource(const TemplateAsset* source) { m_Source = source; }
    std::size_t PendingCount() const { return m_Bindings.size(); }

private:
    struct Ref
    {
        std::string path;
        std::string component; // registered type name, may be empty
        std::string where;     // for messages
    };
    // A resolved reference and where it came from, for the typed casts' messages.
    struct Typed
    {
        Target target;
        const Ref* ref = nullptr;
    };
    struct Binding
    {
        std::vector<Ref> refs;
        bool array = false;
        std::function<void(const std::vector<Typed>&)> apply;
    };

    void BindTargets(const TemplateSettings& settings, std::string_view member, bool array,
                     std::function<void(const std::vector<Typed>&)> apply);

    template <class T> static T* Cast(const Typed& typed)
    {
        if (typed.target.component != nullptr)
        {
            if (T* component = dynamic_cast<T*>(typed.target.component)) return component;
            ReportCast(*typed.ref, "is not of the kind of component the setting needs");
            return nullptr;
        }
        if constexpr (std::is_same_v<T, GameObject>)
            return typed.target.object;
        else
        {
            if (T* component = typed.target.object->GetComponent<T>()) return component;
            ReportCast(*typed.ref, "has no component of the kind the setting needs");
            return nullptr;
        }
    }
    static void ReportCast(const Ref& ref, std::string_view what);

    std::vector<Binding> m_Bindings;
    const TemplateAsset* m_Source = nullptr;

    void ReportUnresolved(const Ref& ref, const std::string& what) const;
};

} // namespace engine
