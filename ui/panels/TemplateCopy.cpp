/*
 * Makes new instances of one object of a view template by cutting its subtree out of the parsed
 * asset and instantiating that. The constructor and FromReference only record an address and a
 * path. The first Instantiate loads the Source, walks to the node, copies it and rewrites its
 * paths to start at the copy's root. Later calls reuse that subtree, and all copies of an address
 * share one Source while any of them holds it.
 */
#include "ui/panels/TemplateCopy.h"

#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/content/TemplateNode.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <map>

namespace
{

// A copy's template is named "<address>#<path>", so a pattern inside a copy is found again.
constexpr char PathMark = '#';

// An empty side means "here", so it adds no slash: "list" and "cell" give "list/cell", "" and
// "cell" give "cell".
std::string JoinPath(const std::string& base, const std::string& path)
{
    if (base.empty()) return path;
    if (path.empty()) return base;
    return base + "/" + path;
}

// An empty path returns the root itself. Among siblings of the same name the first one wins, so
// the later ones cannot be reached by path.
const engine::TemplateNode* FindNode(const engine::TemplateNode& root, std::string_view path)
{
    const engine::TemplateNode* node = &root;
    while (!path.empty())
    {
        // For "list/cell" the step is "list" and "cell" remains; at the last step no slash is
        // found, the step is the whole rest, and the emptied path ends the loop.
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
    // The slash test stops a sibling with a longer name from matching: with base "a/b", "a/b/c"
    // becomes "c" but "a/bc" stays as it is.
    if (path.size() > base.size() && path.compare(0, base.size(), base) == 0 && path[base.size()] == '/')
        return path.substr(base.size() + 1);
    return path;
}

// Changes the settings in place at any depth. The value under a "ref" key is rewritten only when
// it is a string, and is never descended into.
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

// Must be given a private copy of the node: it overwrites paths and settings, and the parsed asset
// is shared.
void RebaseNode(engine::TemplateNode& node, const std::string& base)
{
    node.path = Rebase(node.path, base);
    for (auto& component : node.components)
        RebaseRefs(component.settings, base);
    for (auto& child : node.children)
        RebaseNode(child, base);
}

} // namespace

// One loaded template and the subtrees taken from it, shared by every TemplateCopy of the
// address. The handle keeps the content system's reference, so other loads of the address
// share the parsed template too.
struct TemplateCopy::Source
{
    engine::ContentHandle<engine::TemplateAsset> handle;
    std::shared_ptr<engine::TemplateAsset> asset;
    // Keyed by the object's path from the template root; "" is the whole template.
    std::map<std::string, std::shared_ptr<const engine::TemplateAsset>, std::less<>> subtrees;

    ~Source() { handle.Release(); }

    // The source of an address while anything holds it; a new load otherwise (nullptr, logged,
    // when the template cannot be loaded).
    static std::shared_ptr<Source> Of(const std::string& address)
    {
        // While a source holds the address this finds the cached template and parses nothing.
        auto handle = engine::ContentSystem::LoadSync<engine::TemplateAsset>(address);
        std::shared_ptr<engine::TemplateAsset> asset = handle.Result();
        auto& live = Live();
        // The map holds weak pointers, so an entry can outlast its source. Such an entry fails the
        // lock and is erased below, as is one whose asset differs from the template just loaded.
        if (const auto found = live.find(address); found != live.end())
        {
            // A source of a content session since shut down holds the old root's template.
            if (auto source = found->second.lock(); source && asset && source->asset == asset)
            {
                // The found source has a handle of its own, so the one taken by this call is given
                // back.
                handle.Release();
                return source;
            }
            live.erase(found);
        }
        if (!asset)
        {
            handle.Release();
            return nullptr;
        }
        auto source = std::make_shared<Source>();
        // From here the source's destructor does the release, so this path has no Release call.
        source->handle = std::move(handle);
        source->asset = std::move(asset);
        live[address] = source;
        return source;
    }

private:
    static std::map<std::string, std::weak_ptr<Source>, std::less<>>& Live()
    {
        static std::map<std::string, std::weak_ptr<Source>, std::less<>> live;
        return live;
    }
};

TemplateCopy::TemplateCopy(std::string templateAddress, std::string objectPath)
    : m_Address(std::move(templateAddress)), m_Path(std::move(objectPath))
{
}

// A missing member gives an unset copy silently, a malformed one is reported first. Instantiate on
// an unset copy returns nullptr without a log.
TemplateCopy TemplateCopy::FromReference(const engine::TemplateSettings& settings, std::string_view member)
{
    const nlohmann::ordered_json* raw = settings.Raw(member);
    if (raw == nullptr) return {};
    if (!raw->is_object() || !raw->contains("ref") || !(*raw)["ref"].is_string())
    {
        settings.ReportWrongType(member, "a reference { \"ref\": path }");
        return {};
    }
    // References in an extracted subtree are relative to it, so its path is put back in front: the
    // template "shop#list/cell" with the ref "icon" gives the address "shop" and the path
    // "list/cell/icon".
    std::string address = settings.TemplateName();
    std::string base;
    if (const std::size_t mark = address.find(PathMark); mark != std::string::npos)
    {
        base = address.substr(mark + 1);
        address.resize(mark);
    }
    return TemplateCopy(std::move(address), JoinPath(base, (*raw)["ref"].get<std::string>()));
}

// Looks in this object first, then in the shared source, and extracts only when both lack the
// subtree. A failure is remembered, so one object logs it once and does not try again.
const engine::TemplateAsset* TemplateCopy::Subtree() const
{
    if (m_Subtree) return m_Subtree.get();
    if (m_Failed || !IsSet()) return nullptr;
    m_Source = Source::Of(m_Address);
    if (!m_Source)
    {
        m_Failed = true;
        engine::Log::Error("TemplateCopy: the template " + m_Address + " cannot be loaded; no copy of " +
                           m_Path);
        return nullptr;
    }
    // Another TemplateCopy with the same address and path may have extracted it already.
    if (const auto found = m_Source->subtrees.find(m_Path); found != m_Source->subtrees.end())
    {
        m_Subtree = found->second;
        return m_Subtree.get();
    }
    const engine::TemplateNode* node = FindNode(m_Source->asset->Root(), m_Path);
    if (node == nullptr)
    {
        m_Failed = true;
        engine::Log::Error("TemplateCopy: the template " + m_Address + " has no object '" + m_Path + "'");
        return nullptr;
    }
    // Copied by value before the rewrite, so other paths can still be found in the shared
    // template.
    engine::TemplateNode copy = *node;
    RebaseNode(copy, m_Path);
    m_Subtree = std::make_shared<engine::TemplateAsset>(std::move(copy), m_Address + PathMark + m_Path);
    m_Source->subtrees.emplace(m_Path, m_Subtree);
    return m_Subtree.get();
}

engine::GameObject* TemplateCopy::Instantiate(engine::GameObject* parent) const
{
    const engine::TemplateAsset* subtree = Subtree();
    if (subtree == nullptr) return nullptr;
    return engine::Instantiate(*subtree, parent);
}
