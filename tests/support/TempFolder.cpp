/*
 * Makes a uniquely named folder on construction, resolves the relative paths of reads and writes
 * below it, and removes the tree on destruction.
 */
#include "support/TempFolder.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include <stdlib.h>

namespace testing_support
{

TempFolder::TempFolder(std::string_view stem)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    // mkdtemp replaces the six X's inside the buffer it is given, so pattern must be writable and
    // holds the real name only after this call succeeds.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("TempFolder: cannot make a folder like " + pattern);
    m_Path = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code error;
    // The error_code overload reports a file system error instead of throwing it, which would end
    // the program from a destructor.
    std::filesystem::remove_all(m_Path, error);
    // A destructor cannot fail the test; a leftover is at least named.
    if (error)
        std::fprintf(stderr, "TempFolder: could not remove %s: %s\n", m_Path.c_str(),
                     error.message().c_str());
}

void TempFolder::Write(std::string_view relative, std::string_view bytes) const
{
    const std::filesystem::path file = m_Path / std::filesystem::path(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open ends up here too: write leaves the stream's failure state set.
    if (!out) throw std::runtime_error("TempFolder: cannot write " + file.string());
}

std::string TempFolder::Read(std::string_view relative) const
{
    std::ifstream in(m_Path / std::filesystem::path(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace testing_support
