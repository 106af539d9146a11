/*
 * Joins the process id and an atomic serial into the folder name, so parallel test processes and
 * several objects in one process get different folders.
 */
#include "SaveTempDir.h"

#include <atomic>
#include <string>

#include <unistd.h>

namespace save_test
{

SaveTempDir::SaveTempDir()
{
    static std::atomic<int> serial{0};
    m_Path = std::filesystem::temp_directory_path() /
             ("save_test_" + std::to_string(::getpid()) + "_" + std::to_string(serial.fetch_add(1)));
    std::filesystem::remove_all(m_Path);
    std::filesystem::create_directories(m_Path);
}

SaveTempDir::~SaveTempDir()
{
    // The overload with an error code reports a failed removal instead of throwing, since an
    // exception leaving a destructor would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
}

} // namespace save_test
