/*
 * Converts the JSON form of a template into a TemplateNode tree. Parse checks the root, then
 * NodeReader::Read handles one object and calls itself for the children, passing down the path,
 * the UI flag and the depth. Faults are logged where they are found and the reading goes on, so
 * the result holds what could be read, with defaults for the rest. Component type names and
 * settings are carried over unchecked, since only the later build knows the registered types.
 */
#include "engine/content/TemplateParser.h"

#include "engine/core/Log.h"

#include <string>

namespace engine
{
namespace
{

using Json = nlohmann::ordered_json;

class NodeReader
{
public:
    explicit NodeReader(std::string_view templateName) : m_Template(templateName) {}

    // Fills out from one JSON object and its subtree. It returns false only when json is not an
    // object, which makes the caller drop that node; other faults are logged and leave the default
    // of the field concerned. The caller passes a fresh node, because members missing from the
    // JSON are not reset here.
    bool Read(const Json& json, const std::string& parentPath, bool isRoot, bool parentUi, int depth,
              TemplateNode& out)
    {
        if (!json.is_object())
        {
            Error(parentPath, "an object is not a JSON object; skipped");
            return false;
        }
        const auto name = json.find("name");
        if (name != json.end() && name->is_string() && !name->get_ref<const std::string&>().empty())
            out.name = name->get<std::string>();
        else
        {
            out.name = "GameObject";
            Error(parentPath, "an object has no \"name\" text; named \"GameObject\"");
        }
        if (out.name.find('/') != std::string::npos)
            Error(parentPath, "object name '" + out.name + "' contains '/', so no path can reach it");
        // The root's own name is not part of any path. With a root "Main" holding "Panel" holding
        // "CloseBtn", the paths are "", "Panel" and "Panel/CloseBtn"; the empty parent path is
        // what keeps a leading '/' off "Panel".
        out.path = isRoot ? std::string() : (parentPath.empty() ? out.name : parentPath + "/" + out.name);
        const std::string where = Where(out);

        // A child takes the UI flag of its parent unless its own "ui" member says otherwise; the
        // root starts as a plain object.
        out.ui = parentUi;
        // This pass reads the simple members first. The transform check and the children both
        // depend on the final "ui" value, so they are handled after the loop and the order of
        // members in the file does not matter.
        for (const auto& [key, value] : json.items())
        {
            if (key == "name") continue;
            if (key == "ui")
                ReadBool(value, where, key, out.ui);
            else if (key == "active")
                ReadBool(value, where, key, out.active);
            else if (key == "layer")
                ReadString(value, where, key, out.layer);
            else if (key == "tag")
                ReadString(value, where, key, out.tag);
            else if (key != "transform" && key != "components" && key != "children")
                Log::Error(where + ": unknown member '" + key + "' ignored");
        }
        if (const auto transform = json.find("transform"); transform != json.end())
            ReadTransform(*transform, where, out.ui, out.transform);
        if (const auto components = json.find("components"); components != json.end())
            ReadComponents(*components, where, out.components);
        if (const auto children = json.find("children"); children != json.end())
        {
            // The root has depth 0, so with a MaxDepth of 64 an object at depth 62 still gets
            // children (62 + 1 < 64), while one at depth 63 loses them: 64 levels in total. An
            // empty array at the last level is not reported, as nothing is cut.
            if (!children->is_array())
                Log::Error(where + ": \"children\" must be an array; ignored");
            else if (depth + 1 >= TemplateParser::MaxDepth && !children->empty())
                Log::Error(where + ": the tree is deeper than " + std::to_string(TemplateParser::MaxDepth) +
                           " levels; children skipped");
            else
            {
                for (const auto& child : *children)
                {
                    // Read into a local node first, so a rejected child leaves no empty entry in
                    // the list.
                    TemplateNode node;
                    if (Read(child, out.path, false, out.ui, depth + 1, node))
                        out.children.push_back(std::move(node));
                }
            }
        }
        return true;
    }

private:
    std::string Where(const TemplateNode& node) const
    {
        return "Template '" + m_Template + "' object '" + (node.path.empty() ? node.name : node.path) + "'";
    }

    // For faults found before the object's own path is known, which is why the parent is named
    // instead.
    void Error(const std::string& parentPath, const std::string& what) const
    {
        Log::Error("Template '" + m_Template + "' under '" + parentPath + "': " + what);
    }

    // A wrong type leaves out as it was, so the preset stands: true for "active" and "enabled",
    // the inherited value for "ui".
    static void ReadBool(const Json& value, const std::string& where, const std::string& key, bool& out)
    {
        if (value.is_boolean())
            out = value.get<bool>();
        else
            Log::Error(where + ": \"" + key + "\" must be true or false; ignored");
    }

    static void ReadString(const Json& value, const std::string& where, const std::string& key,
                           std::string& out)
    {
        if (value.is_string())
            out = value.get<std::string>();
        else
            Log::Error(where + ": \"" + key + "\" must be a text; ignored");
    }

    // [x, y] or [x, y, z] numbers; `fill` gives the missing z.
    template <std::size_t N>
    static bool ReadVector(const Json& value, std::size_t minCount, float fill, std::array<float, N>& out)
    {
        // N is the upper limit and minCount the lower one. On failure out may already be partly
        // written, so callers read into a local array and store it only on success.
        if (!value.is_array() || value.size() < minCount || value.size() > N) return false;
        // Filled before the loop so that elements the file leaves out hold fill: [5, 6] read with
        // N = 3 and fill 0 gives {5, 6, 0}.
        out.fill(fill);
        for (std::size_t i = 0; i < value.size(); ++i)
        {
            if (!value[i].is_number()) return false;
            out[i] = value[i].get<float>();
        }
        return true;
    }

    // Each member is judged alone: a bad one is logged and its optional stays empty, so the build
    // does not touch that property, while the good ones are kept.
    static void ReadTransform(const Json& json, const std::string& where, bool ui, TemplateTransform& out)
    {
        if (!json.is_object())
        {
            Log::Error(where + ": \"transform\" must be an object; ignored");
            return;
        }
        for (const auto& [key, value] : json.items())
        {
            const std::string member = where + ": transform \"" + key + "\"";
            if (key == "position")
            {
                TemplateTransform::Vec3 v{};
                if (ReadVector(value, 2, 0.0f, v))
                    out.position = v;
                else
                    Log::Error(member + " must be [x, y] or [x, y, z]; ignored");
            }
            else if (key == "rotation")
            {
                // The number 90 becomes {0, 0, 90}. A pair such as [10, 20] is refused, since the
                // minimum count here is 3.
                TemplateTransform::Vec3 v{};
                if (value.is_number())
                    out.rotation = TemplateTransform::Vec3{0.0f, 0.0f, value.get<float>()};
                else if (ReadVector(value, 3, 0.0f, v))
                    out.rotation = v;
                else
                    Log::Error(member + " must be z degrees or [x, y, z] degrees; ignored");
            }
            else if (key == "scale")
            {
                // The number 2 becomes {2, 2, 2} and [2, 3] becomes {2, 3, 1}; filling with 1
                // rather than 0 keeps the missing z from flattening the object.
                TemplateTransform::Vec3 v{};
                if (value.is_number())
                    out.scale =
                        TemplateTransform::Vec3{value.get<float>(), value.get<float>(), value.get<float>()};
                else if (ReadVector(value, 2, 1.0f, v))
                    out.scale = v;
                else
                    Log::Error(member + " must be a number, [x, y] or [x, y, z]; ignored");
            }
            else if (key == "anchorMin" || key == "anchorMax" || key == "pivot" ||
                     key == "anchoredPosition" || key == "sizeDelta")
            {
                TemplateTransform::Vec2 v{};
                // Tested before the value is read, so a non-UI object gets this message whatever
                // the value looks like.
                if (!ui)
                    Log::Error(member + " is for UI objects only; ignored");
                else if (!ReadVector(value, 2, 0.0f, v))
                    Log::Error(member + " must be [x, y]; ignored");
                else if (key == "anchorMin")
                    out.anchorMin = v;
                else if (key == "anchorMax")
                    out.anchorMax = v;
                else if (key == "pivot")
                    out.pivot = v;
                else if (key == "anchoredPosition")
                    out.anchoredPosition = v;
                else
                    out.sizeDelta = v;
            }
            else
                Log::Error(member + " is unknown; ignored");
        }
    }

    static void ReadComponents(const Json& json, const std::string& where,
                               std::vector<TemplateComponent>& out)
    {
        if (!json.is_array())
        {
            Log::Error(where + ": \"components\" must be an array; ignored");
            return;
        }
        for (std::size_t i = 0; i < json.size(); ++i)
        {
            const Json& item = json[i];
            // The index counts skipped entries too, so the number in a message matches the place
            // in the file, starting at 0.
            const std::string at = where + " component #" + std::to_string(i);
            if (!item.is_object())
            {
                Log::Error(at + " is not an object; skipped");
                continue;
            }
            const auto type = item.find("type");
            if (type == item.end() || !type->is_string() || type->get_ref<const std::string&>().empty())
            {
                Log::Error(at + " has no \"type\" text; skipped");
                continue;
            }
            // Starts enabled and with an empty settings object, so a component given only a "type"
            // is complete.
            TemplateComponent component;
            component.type = type->get<std::string>();
            for (const auto& [key, value] : item.items())
            {
                if (key == "type") continue;
                if (key == "enabled")
                    ReadBool(value, at + " (" + component.type + ")", key, component.enabled);
                else if (key == "settings")
                {
                    // When "settings" has the wrong type the component is still kept, with the
                    // empty object it started with.
                    if (value.is_object())
                        component.settings = value;
                    else
                        Log::Error(at + " (" + component.type + "): \"settings\" must be an object; ignored");
                }
                else
                    Log::Error(at + " (" + component.type + "): unknown member '" + key + "' ignored");
            }
            out.push_back(std::move(component));
        }
    }

    std::string m_Template;
};

} // namespace

std::optional<TemplateNode> TemplateParser::Parse(const nlohmann::ordered_json& json,
                                                  std::string_view templateName)
{
    if (!json.is_object())
    {
        Log::Error("Template '" + std::string(templateName) + "': the root must be a JSON object");
        return std::nullopt;
    }
    TemplateNode root;
    NodeReader reader(templateName);
    // The result can be ignored: Read refuses only a value that is not an object, and that was
    // ruled out above.
    reader.Read(json, std::string(), true, false, 0, root);
    return root;
}

} // namespace engine
