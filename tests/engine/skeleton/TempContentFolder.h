#pragma once

#include "engine/content/ContentSystem.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace skeleton_test
{

// A content folder for one test, removed afterwards; the content system is shut down with it.
class TempContentFolder
{
public:
    explicit TempContentFolder(const char* tag)
    {
        static std::atomic<int> serial{0};
        m_Root = std::filesystem::temp_directory_path() /
                 (std::string(tag) + "_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root);
    }
    ~TempContentFolder()
    {
        engine::ContentSystem::Shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(m_Root, ignored);
    }
    TempContentFolder(const TempContentFolder&) = delete;
    TempContentFolder& operator=(const TempContentFolder&) = delete;

    const std::filesystem::path& Root() const { return m_Root; }

    void Write(std::string_view relative, std::string_view bytes) const
    {
        const std::filesystem::path file = m_Root / std::string(relative);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // Writes catalog.json with the given entries (the inside of "entries") and starts the
    // content system on the folder.
    bool Start(std::string_view entries) const
    {
        Write("catalog.json", std::string("{ \"entries\": { ") + std::string(entries) + " } }");
        return engine::ContentSystem::Initialize(m_Root);
    }

private:
    std::filesystem::path m_Root;
};

} // namespace skeleton_test
