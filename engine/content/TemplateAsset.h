#pragma once

#include "engine/content/Asset.h"
#include "engine/content/AssetLoadContext.h"
#include "engine/content/TemplateNode.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine
{

// A view template (catalog type "Template"): a tree of named objects with their components and
// settings, made into scene objects by TemplateInstantiator.
class TemplateAsset : public Asset
{
public:
    explicit TemplateAsset(TemplateNode root, std::string name = {});

    const TemplateNode& Root() const { return m_Root; }
    // The template's name in messages: its address, or the name given when built in code.
    const std::string& Name() const { return m_Name.empty() ? Address() : m_Name; }
    // Number of objects in the tree.
    std::size_t ObjectCount() const;
    // The content file it was read from ("templates/MainPanel.json"); empty when built in code.
    const std::string& File() const { return m_File; }
    // True the first time a message is reported about this template, so a fault of a view made
    // again and again is logged once.
    bool FirstReport(const std::string& message) const { return m_Reported.insert(message).second; }

    // A template from JSON text, for tests and tools (nullptr, logged, on failure).
    static std::shared_ptr<TemplateAsset> FromText(std::string_view text, std::string_view name);

    static std::shared_ptr<Asset> Load(const AssetLoadContext& context);
    // How many times Load parsed the template at an address, over the process (tests of the
    // content kept once parsed).
    static std::size_t ParseCount(std::string_view address);

private:
    TemplateNode m_Root;
    std::string m_Name;
    std::string m_File;
    mutable std::set<std::string> m_Reported;
};

} // namespace engine
