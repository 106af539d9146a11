#include "ui/panels/TemplateCopy.h"

#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/content/TemplateNode.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace
{

// A copy's template is named "<address>#<path>", so a pattern inside a copy is found again.
constexpr char PathMark = '#';

std::string JoinPath(const std::string& base, const std::string& path)
{
    if (base.empty()) return path;
    if (path.empty()) return base;
    return base + "/" + path;
}

const engine::TemplateNode* FindNode(const engine::TemplateNode& root, std::string_view path)
{
    const engine::TemplateNode* node = &root;
    while (!path.empty())
    {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        const engine::TemplateNode* next = nullptr;
        for (const auto& child : node->children)
            if (child.name == step)
            {
                next = &child;
                break;
            }
        if (next == nullptr) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return node;
}

// The path relative to the subtree at `base`, or the path itself when it lies outside.
std::string Rebase(const std::string& path, const std::string& base)
{
    if (base.empty()) return path;
    if (path == base) return {};
    if (path.size() > base.size() && path.compare(0, base.size(), base) == 0 && path[base.size()] == '/')
        return path.substr(base.size() + 1);
    return path;
}

void RebaseRefs(nlohmann::ordered_json& json, const std::string& base)
{
    if (json.is_object())
    {
        const auto ref = json.find("ref");
        if (ref != json.end() && ref->is_string()) *ref = Rebase(ref->get<std::string>(), base);
        for (auto& [key, value] : json.items())
            if (key != "ref") RebaseRefs(value, base);
    }
    else if (json.is_array())
    {
        for (auto& value : json)
            RebaseRefs(value, base);
    }
}

void RebaseNode(engine::TemplateNode& node, const std::string& base)
{
    node.path = Rebase(node.path, base);
    for (auto& component : node.components)
        RebaseRefs(component.settings, base);
    for (auto& child : node.children)
        RebaseNode(child, base);
}

} // namespace

TemplateCopy::TemplateCopy(std::string templateAddress, std::string objectPath)
    : m_Address(std::move(templateAddress)), m_Path(std::move(objectPath))
{
}

TemplateCopy TemplateCopy::FromReference(const engine::TemplateSettings& settings, std::string_view member)
{
    const nlohmann::ordered_json* raw = settings.Raw(member);
    if (raw == nullptr) return {};
    if (!raw->is_object() || !raw->contains("ref") || !(*raw)["ref"].is_string())
    {
        settings.ReportWrongType(member, "a reference { \"ref\": path }");
        return {};
    }
    std::string address = settings.TemplateName();
    std::string base;
    if (const std::size_t mark = address.find(PathMark); mark != std::string::npos)
    {
        base = address.substr(mark + 1);
        address.resize(mark);
    }
    return TemplateCopy(std::move(address), JoinPath(base, (*raw)["ref"].get<std::string>()));
}

const engine::TemplateAsset* TemplateCopy::Subtree() const
{
    if (m_Subtree) return m_Subtree.get();
    if (m_Failed || !IsSet()) return nullptr;
    const auto handle = engine::ContentSystem::LoadSync<engine::TemplateAsset>(m_Address);
    const std::shared_ptr<engine::TemplateAsset> asset = handle.Result();
    handle.Release();
    if (!asset)
    {
        m_Failed = true;
        engine::Log::Error("TemplateCopy: the template " + m_Address + " cannot be loaded; no copy of " +
                           m_Path);
        return nullptr;
    }
    const engine::TemplateNode* node = FindNode(asset->Root(), m_Path);
    if (node == nullptr)
    {
        m_Failed = true;
        engine::Log::Error("TemplateCopy: the template " + m_Address + " has no object '" + m_Path + "'");
        return nullptr;
    }
    engine::TemplateNode copy = *node;
    RebaseNode(copy, m_Path);
    m_Subtree = std::make_shared<engine::TemplateAsset>(std::move(copy), m_Address + PathMark + m_Path);
    return m_Subtree.get();
}

engine::GameObject* TemplateCopy::Instantiate(engine::GameObject* parent) const
{
    const engine::TemplateAsset* subtree = Subtree();
    if (subtree == nullptr) return nullptr;
    return engine::Instantiate(*subtree, parent);
}
