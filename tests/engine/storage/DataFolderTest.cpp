/*
 * Checks how the command line and the variables XDG_DATA_HOME and HOME decide the data folder, and
 * that the chosen folder exists afterwards. The fixture points both variables into a fresh
 * temporary folder, so the defaults lead there and not to the user's own data. Each test passes a
 * list of arguments through the Resolve helper, then compares the returned path with the disk and
 * the captured log. Environment, working directory and current data folder belong to the whole
 * process, so whatever a test changes is put back.
 */
#include "engine/storage/DataFolder.h"

#include "support/TempFolder.h"
#include "support/LogCapture.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using engine::DataFolder;
using testing_support::TempFolder;

// Sets or clears an environment variable for the scope of a test.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : m_Name(name)
    {
        // Copied into a string before the change, because setenv and unsetenv may invalidate the
        // pointer that getenv returned.
        if (const char* previous = std::getenv(name)) m_Previous = previous;
        // A null value removes the variable, which is a different state from setting it to an
        // empty text.
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        // An empty optional means the variable did not exist before, so it is removed again
        // instead of being set to "".
        if (m_Previous)
            setenv(m_Name.c_str(), m_Previous->c_str(), 1);
        else
            unsetenv(m_Name.c_str());
    }

private:
    std::string m_Name;
    std::optional<std::string> m_Previous;
};

// Builds an argc/argv pair as main would get it: {"--data", "x"} becomes argc 3 with the program
// name in front.
std::filesystem::path Resolve(std::vector<std::string> args)
{
    args.insert(args.begin(), "idlebattle");
    // The pointers lead into the strings of args, so the insertion above has to come first;
    // changing args later could leave them dangling.
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    // argv ends with a null pointer that argc does not count, hence args.size() below.
    argv.push_back(nullptr);
    return DataFolder::Resolve(static_cast<int>(args.size()), argv.data());
}

class DataFolderTest : public ::testing::Test
{
protected:
    // Declared first: the two variables need its path, and they are restored before the folder is
    // destroyed.
    TempFolder m_Temp;
    ScopedEnv m_Xdg{"XDG_DATA_HOME", (m_Temp / "xdg").c_str()};
    ScopedEnv m_Home{"HOME", (m_Temp / "home").c_str()};
};

TEST_F(DataFolderTest, TheCommandLineFolderIsUsedAndCreated)
{
    const auto wanted = m_Temp / "a" / "b" / "data";
    struct Case
    {
        std::vector<std::string> args;
    };
    // With the option given twice the last one wins. The last two cases expect a normalised path:
    // a/./b/x/../data becomes a/b/data.
    const std::vector<Case> cases = {
        {{"--data", wanted.string()}},
        {{"--data=" + wanted.string()}},
        {{"--headless", "--data", wanted.string(), "--autoplay"}},
        {{"--data", (m_Temp / "first").string(), "--data=" + wanted.string()}},
        {{"--data", wanted.string() + "/"}},
        {{"--data", (m_Temp / "a" / "." / "b" / "x" / ".." / "data").string()}},
    };
    for (const auto& c : cases)
    {
        // Without this the folder made by the previous case would satisfy the is_directory check.
        std::filesystem::remove_all(m_Temp / "a");
        testing_support::LogCapture log;
        EXPECT_EQ(Resolve(c.args), wanted) << c.args.back();
        EXPECT_TRUE(std::filesystem::is_directory(wanted));
        EXPECT_EQ(log.ErrorCount(), 0u);
    }
}

TEST_F(DataFolderTest, ARelativeFolderIsMadeAbsolute)
{
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(m_Temp.Path());
    const auto resolved = Resolve({"--data", "saves"});
    // Restored before the expectations, so that a failed one cannot leave later tests in the
    // temporary folder.
    std::filesystem::current_path(previous);
    EXPECT_EQ(resolved, m_Temp / "saves");
    EXPECT_TRUE(resolved.is_absolute());
    EXPECT_TRUE(std::filesystem::is_directory(m_Temp / "saves"));
}

TEST_F(DataFolderTest, WithoutTheOptionTheUserDataFolderIsUsed)
{
    EXPECT_EQ(Resolve({}), m_Temp / "xdg" / "idlebattle");
    EXPECT_TRUE(std::filesystem::is_directory(m_Temp / "xdg" / "idlebattle"));
    {
        ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(Resolve({"--headless"}), m_Temp / "home" / ".local" / "share" / "idlebattle");
    }
    {
        ScopedEnv relativeXdg("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(Resolve({}), m_Temp / "home" / ".local" / "share" / "idlebattle")
            << "a relative XDG folder is ignored";
    }
}

TEST_F(DataFolderTest, ADataOptionWithoutAFolderIsReportedAndIgnored)
{
    // The four cases are a missing value, an empty value, another option where the folder should
    // be, and nothing after the equals sign.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--data"}, {"--data", ""}, {"--data", "--headless"}, {"--data="}})
    {
        testing_support::LogCapture log;
        EXPECT_EQ(Resolve(args), m_Temp / "xdg" / "idlebattle");
        EXPECT_TRUE(log.HasError("DataFolder.Resolve")) << args.size();
        EXPECT_TRUE(log.HasError("--data"));
    }
    // Had the option been taken as a folder name, a relative folder called "--headless" would now
    // exist.
    EXPECT_FALSE(std::filesystem::exists("--headless"));
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeGivesAnEmptyPathAndAnError)
{
    const auto file = m_Temp / "plain-file";
    std::ofstream(file) << "not a folder";
    // The first target has a plain file as its parent, the second is that file itself; neither can
    // become a folder.
    for (const auto& target : {file / "data", file})
    {
        testing_support::LogCapture log;
        EXPECT_TRUE(Resolve({"--data", target.string()}).empty()) << target;
        EXPECT_TRUE(log.HasError(target.string())) << target;
    }
}

TEST_F(DataFolderTest, CurrentIsWhatWasSet)
{
    const auto previous = DataFolder::Current();
    DataFolder::SetCurrent(m_Temp.Path());
    EXPECT_EQ(DataFolder::Current(), m_Temp.Path());
    Resolve({"--data", (m_Temp / "other").string()});
    EXPECT_EQ(DataFolder::Current(), m_Temp.Path()) << "resolving does not change the current folder";
    DataFolder::SetCurrent(previous);
}

} // namespace
