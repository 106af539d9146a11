/*
 * Starts an Xvfb server as a child process on first demand and points this process's environment
 * at it. Start forks, runs the program found on PATH and waits on a pipe for the display number
 * the server reports. The single shared object lives in a function static, so its destructor stops
 * the server at normal process exit.
 */
#include "support/XvfbDisplay.h"

#include "support/PumpUntil.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>

#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support
{
namespace
{

constexpr int StartTimeoutMs = 20000;

// Returns the first match in PATH order, or an empty string; an unset or empty PATH falls back to
// three usual folders.
std::string FindOnPath(const char* program)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr && *path != '\0' ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':'))
    {
        if (folder.empty()) continue;
        const std::filesystem::path candidate = std::filesystem::path(folder) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

} // namespace

bool XvfbDisplay::Installed()
{
    return !FindOnPath("Xvfb").empty();
}

XvfbDisplay* XvfbDisplay::Shared()
{
    static std::unique_ptr<XvfbDisplay> display;
    // Kept apart from display so that a failed start is remembered: later calls return nullptr at
    // once instead of waiting for the timeout again.
    static bool tried = false;
    if (!tried)
    {
        tried = true;
        std::unique_ptr<XvfbDisplay> started(new XvfbDisplay());
        if (started->Start()) display = std::move(started);
    }
    return display.get();
}

bool XvfbDisplay::Start()
{
    const std::string program = FindOnPath("Xvfb");
    if (program.empty())
    {
        std::fprintf(stderr, "XvfbDisplay: Xvfb is not installed\n");
        return false;
    }
    int ready[2];
    if (pipe(ready) != 0)
    {
        std::fprintf(stderr, "XvfbDisplay: pipe: %s\n", std::strerror(errno));
        return false;
    }
    // Taken before fork so the child can compare it with its own parent.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0)
    {
        std::fprintf(stderr, "XvfbDisplay: fork: %s\n", std::strerror(errno));
        close(ready[0]);
        close(ready[1]);
        return false;
    }
    if (pid == 0)
    {
        // The server must not outlive a test process that crashed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Had the parent died before prctl ran, no death signal would follow; the changed parent
        // id reveals that. _exit skips the exit handlers and stdio buffers copied from the test
        // process.
        if (getppid() != parent) _exit(127);
        close(ready[0]);
        const std::string fd = std::to_string(ready[1]);
        // -displayfd: the server picks a free display and writes its number once it listens.
        execl(program.c_str(), program.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
              "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // While this write end stayed open, read could not see the end of the pipe after the server
    // died.
    close(ready[1]);
    m_Pid = pid;

    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(StartTimeoutMs);
    // The number may arrive in pieces, such as "9" and then "9\n", so reading goes on to the
    // newline. The time left is worked out anew on each pass, so interruptions do not extend the
    // deadline.
    while (number.find('\n') == std::string::npos)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd wait{ready[0], POLLIN, 0};
        const int polled = poll(&wait, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) break;
        char buffer[32];
        const ssize_t got = read(ready[0], buffer, sizeof buffer);
        if (got <= 0) break; // the server closed the pipe: it ended
        number.append(buffer, static_cast<std::size_t>(got));
    }
    close(ready[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == '\r'))
        number.pop_back();
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
    {
        std::fprintf(stderr, "XvfbDisplay: Xvfb did not report a display within %d ms\n", StartTimeoutMs);
        kill(m_Pid, SIGTERM);
        // Reaps the child so that it does not stay behind as a zombie.
        waitpid(m_Pid, nullptr, 0);
        m_Pid = -1;
        return false;
    }
    m_Name = ":" + number;
    setenv("DISPLAY", m_Name.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // The last argument 0 keeps an audio driver already set in the environment, while the two
    // lines above overwrite.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}

XvfbDisplay::~XvfbDisplay()
{
    // Also guards against kill with -1, the value after a failed start, which would signal every
    // process this one may signal.
    if (m_Pid <= 0) return;
    kill(m_Pid, SIGTERM);
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the server still runs and its pid once it is reaped.
    // After two seconds without that, SIGKILL follows and the last wait may block.
    if (WaitUntil([&] { return waitpid(m_Pid, &status, WNOHANG) == m_Pid; }, std::chrono::seconds(2))) return;
    kill(m_Pid, SIGKILL);
    waitpid(m_Pid, &status, 0);
}

} // namespace testing_support
