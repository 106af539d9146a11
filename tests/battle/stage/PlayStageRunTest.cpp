#include "StageFixture.h"

#include "engine/core/Random.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace stage_test
{
namespace
{

constexpr const char* SeedVariable = "BATTLE_RUN_SEED";
constexpr const char* OutVariable = "BATTLE_RUN_OUT";
constexpr double RunSeconds = 600.0;

// One headless run of ten game minutes from a fresh process, started by the test below with a
// seed and a file: the battle plays on its own, then every record is saved and the records of
// the player and of the main line are written to the file. Disabled on its own: it is the
// child's part.
class PlayStageRun : public StageFixture
{
};

TEST_F(PlayStageRun, DISABLED_TenGameMinutes)
{
    const char* seed = std::getenv(SeedVariable);
    const char* out = std::getenv(OutVariable);
    if (seed != nullptr) engine::Random::Seed(static_cast<std::uint32_t>(std::stoul(seed)));
    int kills = 0;
    User().RegisterTaskEvent(GameEnum::TaskType::KillMonster1001, [&kills](int value) { kills += value; });
    StartStage();
    RunStageSeconds(RunSeconds);
    SaveAll();
    std::ostringstream records;
    records << "NetUserInfo " << StoredRecord(GameEnum::NetType::UserMgr) << '\n';
    records << "NetMap " << StoredRecord(GameEnum::NetType::MapMgr) << '\n';
    records << "kills " << kills << " models " << Models().ModelCount() << " monsters "
            << Stage().CurMonsters().size() << '\n';
    if (out != nullptr)
    {
        std::ofstream file(out, std::ios::binary);
        file << records.str();
        ASSERT_TRUE(file.good()) << out;
    }
}

// Starts the child test in a process of its own; its pid, or -1.
pid_t StartRun(const std::string& seed, const std::filesystem::path& out)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> args{self, "--gtest_filter=PlayStageRun.DISABLED_TenGameMinutes",
                                  "--gtest_also_run_disabled_tests"};
    std::vector<std::string> env;
    for (char** each = environ; *each != nullptr; ++each)
    {
        const std::string entry(*each);
        if (entry.rfind(SeedVariable, 0) != 0 && entry.rfind(OutVariable, 0) != 0) env.push_back(entry);
    }
    env.push_back(std::string(SeedVariable) + "=" + seed);
    env.push_back(std::string(OutVariable) + "=" + out.string());
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's own output is not the test's.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

bool Passed(pid_t pid)
{
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string Read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Two runs of ten game minutes with one seed end in byte-identical records; another seed plays
// another battle.
TEST(PlayStageRunTest, OneSeedGivesTheSameRecordsAnotherSeedOthers)
{
    if (!std::filesystem::is_regular_file(std::filesystem::path(GAME_CONTENT_DIR) / "catalog.json"))
        GTEST_SKIP() << "no content";
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("battle-runs-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path first = folder / "first.txt";
    const std::filesystem::path second = folder / "second.txt";
    const std::filesystem::path other = folder / "other.txt";
    const pid_t a = StartRun("424242", first);
    const pid_t b = StartRun("424242", second);
    ASSERT_TRUE(Passed(a)) << "the first run failed";
    ASSERT_TRUE(Passed(b)) << "the second run failed";
    const pid_t c = StartRun("777", other);
    ASSERT_TRUE(Passed(c)) << "the run of the other seed failed";

    const std::string one = Read(first);
    const std::string two = Read(second);
    const std::string three = Read(other);
    // The records are long: a failure names the main-line record and the counts only.
    const auto summary = [](const std::string& text)
    {
        const std::size_t at = text.find("NetMap ");
        return at == std::string::npos ? text.substr(0, 200) : text.substr(at);
    };
    ASSERT_NE(one.find("NetMap {"), std::string::npos) << summary(one);
    EXPECT_TRUE(one == two) << "same seed, same battle:\n" << summary(one) << "\n" << summary(two);
    EXPECT_FALSE(one == three) << "another seed, another battle:\n" << summary(one) << "\n" << summary(three);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace stage_test
