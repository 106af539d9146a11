#pragma once

#include "engine/content/ContentSystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace content_test
{

inline std::filesystem::path FixtureRoot(std::string_view name)
{
    return std::filesystem::path(GAME_SOURCE_DIR) / "tests/engine/content/fixtures" / std::string(name);
}

// A content folder made for one test inside a private temporary folder, removed afterwards.
// Layout: <temp>/content (the root) and <temp>/outside (beside it, for escape cases).
class TempContent
{
public:
    TempContent() : m_Base("content-test")
    {
        std::filesystem::create_directories(Root());
        std::filesystem::create_directories(Outside());
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    std::filesystem::path Root() const { return m_Base / "content"; }
    std::filesystem::path Outside() const { return m_Base / "outside"; }

    static void Write(const std::filesystem::path& file, std::string_view text)
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << text;
    }
    void WriteFile(std::string_view relative, std::string_view text) const
    {
        Write(Root() / std::string(relative), text);
    }
    void WriteCatalog(std::string_view entriesJson) const
    {
        WriteFile("catalog.json", std::string("{ \"entries\": { ") + std::string(entriesJson) + " } }");
    }

private:
    testing_support::TempFolder m_Base;
};

// Shuts the content system down after each test, so tests do not see each other's state.
class ContentSystemTestBase : public ::testing::Test
{
protected:
    void TearDown() override { engine::ContentSystem::Shutdown(); }
};

} // namespace content_test
