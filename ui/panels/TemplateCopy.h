#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine
{
class GameObject;
class TemplateAsset;
class TemplateSettings;
} // namespace engine

// Copies of an object of a view template (a list cell, a tip item, a flying icon kept in the
// view as the pattern for more). The engine does not copy live objects, so a copy is a fresh
// instance of that object's subtree of the template; references inside the subtree keep
// pointing inside the copy. Views take the pattern from a template setting that references it.
class TemplateCopy
{
public:
    TemplateCopy() = default;
    // The object at objectPath (from the template root, "" for the root) of the template at
    // templateAddress.
    TemplateCopy(std::string templateAddress, std::string objectPath);

    // The object a reference setting names in the template being made (nothing when the member
    // is missing or is not a reference; logged when it is malformed).
    static TemplateCopy FromReference(const engine::TemplateSettings& settings, std::string_view member);

    bool IsSet() const { return !m_Address.empty(); }
    const std::string& TemplateAddress() const { return m_Address; }
    const std::string& ObjectPath() const { return m_Path; }

    // A new instance under parent (a new root without one), active as authored; nullptr
    // (logged) when the template cannot be loaded or has no such object.
    engine::GameObject* Instantiate(engine::GameObject* parent) const;

private:
    struct Source;

    const engine::TemplateAsset* Subtree() const;

    std::string m_Address;
    std::string m_Path;
    // The template, loaded once and held while any TemplateCopy of it is alive, so each cell
    // copied from a large template does not parse the file again.
    mutable std::shared_ptr<Source> m_Source;
    // The extracted subtree, made on the first copy of this path and shared by every copy of it.
    mutable std::shared_ptr<const engine::TemplateAsset> m_Subtree;
    mutable bool m_Failed = false;
};
