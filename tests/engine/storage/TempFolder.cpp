/*
 * Makes a uniquely named temp folder with mkdtemp, which fills in the X characters in place, and
 * deletes the tree on destruction.
 */
#include "TempFolder.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace storage_test
{

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "storage-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("TempFolder: mkdtemp failed for " + pattern);
    m_Path = pattern;
}

TempFolder::~TempFolder()
{
    // The error_code overload keeps a failed delete from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_Path, ec);
}

} // namespace storage_test
