#pragma once

#include "engine/content/ContentSystem.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support
{

// A content folder of its own for one test, removed (and the content system shut down)
// afterwards. Entries are written as the catalog's JSON members.
class TempContentFolder
{
public:
    explicit TempContentFolder(std::string_view stem = "content-test") : m_Folder(stem) {}
    ~TempContentFolder() { engine::ContentSystem::Shutdown(); }
    TempContentFolder(const TempContentFolder&) = delete;
    TempContentFolder& operator=(const TempContentFolder&) = delete;

    const std::filesystem::path& Root() const { return m_Folder.Path(); }

    void WriteFile(std::string_view relative, std::string_view bytes) const
    {
        m_Folder.Write(relative, bytes);
    }
    void WriteCatalog(std::string_view entriesJson) const
    {
        WriteFile("catalog.json", std::string("{ \"entries\": { ") + std::string(entriesJson) + " } }");
    }
    // Writes the catalog and starts the content system on this folder.
    bool Start(std::string_view entriesJson) const
    {
        WriteCatalog(entriesJson);
        return engine::ContentSystem::Initialize(Root());
    }

private:
    TempFolder m_Folder;
};

} // namespace testing_support
