/*
 * Checks that a folder gets one device id, stored in its device_id file, and that later calls
 * return the same one. The single-process tests prepare the file, call DeviceId::Get and compare
 * the answer with the file's content, the folder listing and the log. The last test forks six
 * children that ask for the id of one empty folder at the same moment. A shared pipe releases
 * them, and each child sends its id back through a pipe of its own.
 */
#include "engine/storage/DeviceId.h"

#include "ChildProcess.h"
#include "Pipe.h"
#include "support/TempFolder.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using engine::DeviceId;
using storage_test::ChildProcess;
using storage_test::Pipe;
using testing_support::TempFolder;

// Gives an empty string for a missing file as well as for an empty one.
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> FileNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives no particular order, so the names are sorted to make them
    // comparable.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DeviceIdTest, IsMadeOnceAndStableAfterwards)
{
    TempFolder folder;
    const std::string id = DeviceId::Get(folder.Path());
    EXPECT_TRUE(DeviceId::IsValid(id)) << id;
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    // The newline belongs to the file only; the id that Get returns does not carry it.
    EXPECT_EQ(ReadFile(folder / "device_id"), id + "\n");
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"device_id"}) << "no temporary file is left";

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(DeviceId::Get(folder.Path()), id);

    TempFolder other;
    EXPECT_NE(DeviceId::Get(other.Path()), id) << "another device gets another id";
}

TEST(DeviceIdTest, AStoredIdIsReadAsWritten)
{
    TempFolder folder;
    // Blanks and the line end around the id are dropped, while the mixed upper and lower case has
    // to come back unchanged.
    std::ofstream(folder / "device_id") << "  0123456789ABCDEF0123456789abcdef\r\n";
    EXPECT_EQ(DeviceId::Get(folder.Path()), "0123456789ABCDEF0123456789abcdef");
}

TEST(DeviceIdTest, AnInvalidFileIsKeptAsideAndANewIdMade)
{
    // Empty, too short, 32 characters of which the last is no hexadecimal digit, and far too long.
    for (const std::string& content :
         std::vector<std::string>{"", "short", "0123456789abcdef0123456789abcdeg", std::string(5000, 'a')})
    {
        TempFolder folder;
        std::ofstream(folder / "device_id") << content;
        testing_support::LogCapture log;
        const std::string id = DeviceId::Get(folder.Path());
        EXPECT_TRUE(DeviceId::IsValid(id));
        EXPECT_TRUE(log.HasError((folder / "device_id").string())) << content.substr(0, 40);
        EXPECT_EQ(ReadFile(folder / "device_id.invalid"), content) << "the old content is not lost";
        // The same id on the second call shows that the replacement was stored, not just made up
        // for one call.
        EXPECT_EQ(DeviceId::Get(folder.Path()), id);
    }
}

TEST(DeviceIdTest, AnUnwritableFolderStillGivesAnIdAndSaysItIsNotKept)
{
    TempFolder folder;
    // A plain file stands where the folder should be, so nothing can be created below it, whatever
    // rights the user running the test has.
    const auto file = folder / "not-a-folder";
    std::ofstream(file) << "x";
    testing_support::LogCapture log;
    const std::string id = DeviceId::Get(file);
    EXPECT_TRUE(DeviceId::IsValid(id));
    EXPECT_TRUE(log.HasError("DeviceId.Get"));
    EXPECT_TRUE(log.HasError("not be kept"));
}

TEST(DeviceIdTest, FirstStartsAtTheSameMomentAgreeOnOneId)
{
    for (int round = 0; round < 5; ++round)
    {
        TempFolder folder;
        Pipe start;
        std::vector<std::unique_ptr<Pipe>> answers;
        std::vector<std::unique_ptr<ChildProcess>> children;
        for (int i = 0; i < 6; ++i)
        {
            answers.push_back(std::make_unique<Pipe>());
            const Pipe& answer = *answers.back();
            children.push_back(std::make_unique<ChildProcess>(
                [&]
                {
                    // The fork gave this child its own copy of the write end. While any copy stays
                    // open, the read below does not see end of file.
                    start.CloseWrite();
                    char go = 0;
                    start.ReadExactly(&go, 1); // returns at end of file: all children start together
                    const std::string id = DeviceId::Get(folder.Path());
                    return answer.WriteExactly(id.data(), id.size()) ? 0 : 2;
                }));
        }
        // Closes the parent's copy. Once the children have closed theirs too, their blocked reads
        // return together.
        start.CloseWrite();

        std::set<std::string> ids;
        for (auto& answer : answers)
        {
            // The id is sent without a terminator, so the reader asks for exactly its known
            // length.
            std::string id(DeviceId::Length, '\0');
            ASSERT_TRUE(answer->ReadExactly(id.data(), id.size()));
            // The set drops duplicates: six equal answers leave one element, and a single
            // different answer makes it two.
            ids.insert(id);
        }
        for (auto& child : children)
            EXPECT_EQ(child->Wait(), "exit 0");
        ASSERT_EQ(ids.size(), 1u) << "round " << round;
        EXPECT_EQ(ReadFile(folder / "device_id"), *ids.begin() + "\n");
        // The losers of the race must leave neither a temporary file nor a copy set aside as
        // invalid.
        EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"device_id"});
    }
}

} // namespace
