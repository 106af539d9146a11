#include "engine/net/CurlLibrary.h"

#include "engine/net/HttpClient.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

using engine::CurlLibrary;

namespace
{

bool CurlMapped()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("/libcurl") != std::string::npos) return true;
    return false;
}

TEST(CurlLibrary, LoadsEveryEntryPointOfTheInstalledLibrary)
{
    std::string error;
    const std::unique_ptr<const CurlLibrary> library = CurlLibrary::Load(CurlLibrary::FileName, error);
    ASSERT_NE(library, nullptr) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_NE(library->easy_setopt, nullptr);
    EXPECT_NE(library->url_get, nullptr);
    EXPECT_NE(library->free, nullptr);
    EXPECT_STREQ(library->easy_strerror(CURLE_OK), "No error");
}

TEST(CurlLibrary, AMissingFileOrEntryPointIsNoLibraryAndSaysWhy)
{
    struct Case
    {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"libcurl-that-is-not-installed.so.4", "libcurl-that-is-not-installed.so.4"},
        // A real library, but not curl.
        {"libm.so.6", "it has no curl_global_init"},
    };
    for (const Case& test : cases)
    {
        std::string error;
        EXPECT_EQ(CurlLibrary::Load(test.file, error).get(), nullptr) << test.file;
        EXPECT_NE(error.find(test.reason), std::string::npos) << test.file << ": " << error;
    }
}

// In a fresh process (the threadsafe style runs the test's binary again): nothing maps curl
// before the first client is made.
TEST(CurlLibraryDeathTest, IsMappedOnlyWhenTheFirstClientIsMade)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (CurlMapped()) std::exit(1);
            engine::HttpClient client;
            std::exit(CurlMapped() ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
