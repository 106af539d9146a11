#include "support/HeadlessApp.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testing_support
{

HeadlessApp::HeadlessApp(std::uint32_t seed, std::int64_t utcSeconds, const char* timeZone)
    : m_PreviousDataDir(engine::DataFolder::Current()), m_DataDir(MakeTempDir()), m_Clock(utcSeconds, timeZone),
      m_Random(seed)
{
    engine::Runtime::ResetAll();
    engine::DataFolder::SetCurrent(m_DataDir);
}

HeadlessApp::~HeadlessApp()
{
    engine::Runtime::ResetAll();
    engine::DataFolder::SetCurrent(m_PreviousDataDir);
    std::error_code error;
    std::filesystem::remove_all(m_DataDir, error);
    if (error)
        engine::Log::Error("HeadlessApp: could not remove " + m_DataDir.string() + ": " + error.message());
}

std::filesystem::path HeadlessApp::MakeTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "idlebattle-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("HeadlessApp: could not make a temporary folder from " + pattern);
    return pattern;
}

} // namespace testing_support
