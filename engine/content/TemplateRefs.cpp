/*
 * Collects references that component settings make to other objects of the same template, and
 * delivers them once the tree exists. The Bind functions go through BindTargets, which checks the
 * JSON form and stores paths with a callback. Resolve then looks each path up from the root, finds
 * the named component if there is one, and runs the callbacks in binding order. Binding has to
 * happen before Resolve, which takes the stored list away.
 */
#include "engine/content/TemplateRefs.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateAsset.h"
#include "engine/core/Log.h"

#include <exception>

namespace engine
{
namespace
{
using Json = nlohmann::ordered_json;
} // namespace

// Strict on purpose of telling forms apart: { "ref": "A", "component": "Button" } passes, but a
// further member such as "x", or a "component" that is not text, makes the value no reference.
bool TemplateRefs::IsReference(const Json& value)
{
    if (!value.is_object()) return false;
    const auto ref = value.find("ref");
    if (ref == value.end() || !ref->is_string()) return false;
    for (const auto& [key, item] : value.items())
    {
        if (key == "ref") continue;
        if (key != "component" || !item.is_string()) return false;
    }
    return true;
}

void TemplateRefs::ReportCast(const Ref& ref, std::string_view what)
{
    Log::Error(ref.where + ": the reference to '" + ref.path + "' " + std::string(what));
}

// FirstReport remembers the whole message, so two different faults in one template are each
// logged. Without a source nothing is remembered and every call logs.
void TemplateRefs::ReportUnresolved(const Ref& ref, const std::string& what) const
{
    std::string message = ref.where + ": " + what;
    if (m_Source != nullptr && !m_Source->File().empty()) message += " (in " + m_Source->File() + ")";
    if (m_Source == nullptr || m_Source->FirstReport(message)) Log::Error(message);
}

// Passes on the object even when the reference also names a component. That component must still
// exist, because Resolve drops the reference otherwise.
void TemplateRefs::BindObject(const TemplateSettings& settings, std::string_view member,
                              std::function<void(GameObject*)> assign)
{
    BindTargets(settings, member, false,
                [assign = std::move(assign)](const std::vector<Typed>& targets)
                {
                    if (!targets.empty()) assign(targets.front().target.object);
                });
}

// Objects keep the order of the file, but dropped references leave no gap, so an index in the
// result may differ from the index in the JSON.
void TemplateRefs::BindObjects(const TemplateSettings& settings, std::string_view member,
                               std::function<void(std::vector<GameObject*>)> assign)
{
    BindTargets(settings, member, true,
                [assign = std::move(assign)](const std::vector<Typed>& targets)
                {
                    std::vector<GameObject*> out;
                    out.reserve(targets.size());
                    for (const auto& typed : targets)
                        out.push_back(typed.target.object);
                    assign(std::move(out));
                });
}

// Copies path, component name and message text into the binding, so neither settings nor its JSON
// is needed later.
void TemplateRefs::BindTargets(const TemplateSettings& settings, std::string_view member, bool array,
                               std::function<void(const std::vector<Typed>&)> apply)
{
    const Json* value = settings.Raw(member);
    if (value == nullptr || !apply) return;
    Binding binding;
    binding.apply = std::move(apply);
    binding.array = array;
    auto read = [&](const Json& item, const std::string& where)
    {
        if (!IsReference(item))
        {
            Log::Error(where +
                       " must be { \"ref\": \"path\" } or { \"ref\": \"path\", \"component\": \"Type\" }");
            return;
        }
        Ref ref;
        ref.path = item["ref"].get<std::string>();
        if (const auto component = item.find("component"); component != item.end())
            ref.component = component->get<std::string>();
        ref.where = where;
        binding.refs.push_back(std::move(ref));
    };
    if (array)
    {
        if (!value->is_array())
        {
            settings.ReportWrongType(member, "an array of references");
            return;
        }
        for (std::size_t i = 0; i < value->size(); ++i)
            read((*value)[i], settings.Where(std::string(member) + "[" + std::to_string(i) + "]"));
    }
    else
    {
        read(*value, settings.Where(member));
        // A malformed single reference stores no binding. An array is stored even when it is empty
        // or all its elements were refused.
        if (binding.refs.empty()) return;
    }
    m_Bindings.push_back(std::move(binding));
}

void TemplateRefs::Resolve(GameObject& root)
{
    // Taken out first: a callback that binds more (it should not) cannot grow this walk.
    std::vector<Binding> bindings = std::move(m_Bindings);
    m_Bindings.clear();
    for (const auto& binding : bindings)
    {
        std::vector<Typed> targets;
        for (const auto& ref : binding.refs)
        {
            GameObject* object = ref.path.empty() ? &root : root.Find(ref.path);
            if (object == nullptr)
            {
                ReportUnresolved(ref, "no object at '" + ref.path + "' in the template");
                continue;
            }
            Typed typed;
            typed.target.object = object;
            // Points into the local bindings list, which is not changed during the walk, so the
            // pointer holds while the callback runs.
            typed.ref = &ref;
            if (!ref.component.empty())
            {
                if (!ComponentRegistry::Has(ref.component))
                {
                    ReportUnresolved(ref, "unknown component type '" + ref.component + "'");
                    continue;
                }
                typed.target.component = ComponentRegistry::FindOn(*object, ref.component);
                if (typed.target.component == nullptr)
                {
                    ReportUnresolved(ref,
                                     "object '" + ref.path + "' has no '" + ref.component + "' component");
                    continue;
                }
            }
            targets.push_back(typed);
        }
        // A single binding without a target is skipped, so its owner keeps its default. An array
        // callback runs even with an empty list; from "A", a missing "B" and "C" it gets A and C.
        if (!binding.array && targets.empty()) continue;
        // Caught per binding, so one failing callback does not stop those after it.
        try
        {
            binding.apply(targets);
        }
        catch (const std::exception& error)
        {
            Log::Error("TemplateRefs: a reference callback failed: " + std::string(error.what()));
        }
    }
}

} // namespace engine
