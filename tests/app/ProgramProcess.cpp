/*
 * Runs the game as a forked child whose output goes to a log file, and reads back what it logged
 * and stored. Start records the child's pid, and the waiting calls poll through Reap, which
 * collects the exit status once and then clears the pid. That cleared pid tells the other methods
 * there is no child left to signal or wait for.
 */
#include "ProgramProcess.h"

#include "engine/storage/StoredSettings.h"
#include "support/PumpUntil.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace app_test
{

std::filesystem::path ProgramProcess::ProgramPath()
{
    return std::filesystem::path(GAME_BINARY_DIR) / "app" / "idlegame";
}

ProgramProcess::~ProgramProcess()
{
    if (m_Pid > 0 && !Reap(false))
    {
        ::kill(m_Pid, SIGKILL);
        Reap(true);
    }
}

bool ProgramProcess::Start(const std::vector<std::string>& arguments, const std::filesystem::path& logFile,
                           std::string& error)
{
    const std::filesystem::path program = ProgramPath();
    if (::access(program.c_str(), X_OK) != 0)
    {
        error = "the program " + program.string() + " is not built (build the idlegame target)";
        return false;
    }
    m_LogFile = logFile;
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // These pointers refer into the strings of argv, so argv must not change between here and the
    // exec.
    std::vector<char*> raw;
    for (auto& argument : argv)
        raw.push_back(argument.data());
    raw.push_back(nullptr);

    // Emptied before the child starts, so nothing of an earlier run is read as this one's.
    const int fd = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        error = "cannot write the log " + logFile.string() + ": " + std::strerror(errno);
        return false;
    }
    // A failed exec shows up only in the child, which exits with 127; Start has then already
    // returned true, and WaitForExit yields 127.
    const pid_t pid = ::fork();
    if (pid < 0)
    {
        error = std::string("fork failed: ") + std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (pid == 0)
    {
        ::dup2(fd, STDOUT_FILENO);
        ::dup2(fd, STDERR_FILENO);
        ::execv(raw[0], raw.data());
        ::_exit(127);
    }
    ::close(fd);
    m_Pid = pid;
    return true;
}

bool ProgramProcess::Reap(bool block)
{
    // With no child left this counts as done, so WaitForExit can be called again and returns the
    // stored code.
    if (m_Pid <= 0) return true;
    int status = 0;
    const pid_t done = ::waitpid(m_Pid, &status, block ? 0 : WNOHANG);
    if (done != m_Pid) return false;
    if (WIFEXITED(status)) m_ExitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) m_TermSignal = WTERMSIG(status);
    // Once reaped, the pid may be reused by the system, so it must not be signalled again.
    m_Pid = -1;
    return true;
}

bool ProgramProcess::WaitForLog(const std::string& fragment, std::chrono::milliseconds timeout)
{
    // Also ends when the program has: its last lines are then all there is.
    testing_support::WaitUntil([&] { return Log().find(fragment) != std::string::npos || Reap(false); },
                               timeout);
    // Read afresh, since the child may write the fragment and end between the log read and the
    // Reap above.
    return Log().find(fragment) != std::string::npos;
}

bool ProgramProcess::Signal(int signal)
{
    // The pid check matters: kill with -1 would signal every process the user may signal.
    return m_Pid > 0 && ::kill(m_Pid, signal) == 0;
}

std::optional<int> ProgramProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    if (!testing_support::WaitUntil([this] { return Reap(false); }, timeout))
    {
        ::kill(m_Pid, SIGKILL);
        Reap(true);
        return std::nullopt;
    }
    return m_ExitCode;
}

std::string ProgramProcess::Log() const
{
    std::ifstream in(m_LogFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<std::string> StoredText(const std::filesystem::path& dataFolder, const std::string& key)
{
    const std::filesystem::path file = dataFolder / "settings.db";
    if (!std::filesystem::exists(file)) return std::nullopt;
    engine::StoredSettings settings;
    if (!settings.Open(file) || !settings.HasKey(key)) return std::nullopt;
    return settings.GetString(key);
}

} // namespace app_test
