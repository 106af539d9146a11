#pragma once

#include "engine/content/ContentSystem.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace loader_test
{

// A content folder of its own for one test, removed (and the content system shut down)
// afterwards. Entries are written as the catalog's JSON members.
class LoaderTestContent
{
public:
    LoaderTestContent()
    {
        static std::atomic<int> serial{0};
        m_Root = std::filesystem::temp_directory_path() /
                 ("loader_test_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root);
    }
    ~LoaderTestContent()
    {
        engine::ContentSystem::Shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(m_Root, ignored);
    }
    LoaderTestContent(const LoaderTestContent&) = delete;
    LoaderTestContent& operator=(const LoaderTestContent&) = delete;

    const std::filesystem::path& Root() const { return m_Root; }

    void WriteFile(std::string_view relative, std::string_view bytes) const
    {
        const std::filesystem::path file = m_Root / std::string(relative);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void WriteCatalog(std::string_view entriesJson) const
    {
        WriteFile("catalog.json", std::string("{ \"entries\": { ") + std::string(entriesJson) + " } }");
    }
    // Writes the catalog and starts the content system on this folder.
    bool Start(std::string_view entriesJson) const
    {
        WriteCatalog(entriesJson);
        return engine::ContentSystem::Initialize(m_Root);
    }

private:
    std::filesystem::path m_Root;
};

} // namespace loader_test
