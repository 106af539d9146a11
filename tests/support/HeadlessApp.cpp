/*
 * Brackets a test with engine resets and swaps the current data folder.
 */
#include "support/HeadlessApp.h"

#include "engine/core/Runtime.h"
#include "engine/storage/DataFolder.h"

namespace testing_support
{

HeadlessApp::HeadlessApp(std::uint32_t seed, std::int64_t utcSeconds, const char* timeZone)
    : m_PreviousDataDir(engine::DataFolder::Current()), m_Clock(utcSeconds, timeZone), m_Random(seed)
{
    engine::Runtime::ResetAll();
    engine::DataFolder::SetCurrent(m_DataDir.Path());
}

HeadlessApp::~HeadlessApp()
{
    // The reset runs while the temporary folder is still current and on disk; members are
    // destroyed only after this body.
    engine::Runtime::ResetAll();
    engine::DataFolder::SetCurrent(m_PreviousDataDir);
}

} // namespace testing_support
