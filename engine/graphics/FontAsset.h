#pragma once

#include "engine/content/Asset.h"
#include "engine/content/AssetLoadContext.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{

// A font by address (catalog type "Font"): the font file and the files to fall back to. A path
// is either inside the content root (relative) or a system font (absolute); the window backend
// opens it, headless text is measured without it.
class FontAsset : public Asset
{
public:
    FontAsset(std::string name, std::string file, std::vector<std::string> fallbackFiles = {});

    const std::string& Name() const { return m_Name; }
    const std::string& File() const { return m_File; }
    const std::vector<std::string>& FallbackFiles() const { return m_Fallbacks; }
    // True when the file is an absolute (system) path rather than a content file.
    bool IsSystemFile() const { return !m_File.empty() && m_File.front() == '/'; }

    // A font file itself (.ttf, .otf, .ttc) or a JSON description { "name", "file", "fallbacks" }.
    static std::shared_ptr<Asset> Load(const AssetLoadContext& context);

private:
    std::string m_Name;
    std::string m_File;
    std::vector<std::string> m_Fallbacks;
};

} // namespace engine
