#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace app_test
{

// The built game program (idlegame) run as a child process, its standard output and error
// going to a log file. The child is killed if the test forgets it.
class ProgramProcess
{
public:
    // The program of this build tree.
    static std::filesystem::path ProgramPath();

    ProgramProcess() = default;
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // Starts the program with these arguments; false (with the reason in `error`) when it
    // cannot be started.
    bool Start(const std::vector<std::string>& arguments, const std::filesystem::path& logFile,
               std::string& error);
    // Waits until the log holds the fragment, the child ends, or the time is up.
    bool WaitForLog(const std::string& fragment, std::chrono::milliseconds timeout);
    bool Signal(int signal);
    // The exit code when the child exited by itself; none when it did not end in time (it is
    // then killed) or ended by a signal (see TermSignal).
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    // The signal that ended the child, 0 when none did.
    int TermSignal() const { return m_TermSignal; }
    std::string Log() const;

private:
    bool Reap(bool block);

    pid_t m_Pid = -1;
    std::filesystem::path m_LogFile;
    std::optional<int> m_ExitCode;
    int m_TermSignal = 0;
};

// The text stored under `key` in the program's stored settings of `dataFolder`; none when the
// file or the key is missing.
std::optional<std::string> StoredText(const std::filesystem::path& dataFolder, const std::string& key);

} // namespace app_test
