/*
 * Runs a function in a forked process and reports how it ended as text, such as "exit 0" or
 * "signal 9".
 */
#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace storage_test
{

ChildProcess::ChildProcess(const std::function<int()>& body)
{
    m_Pid = fork();
    if (m_Pid == 0)
    {
        // An exception becomes exit code 98 and never unwinds into the parent's copied stack.
        int code = 99;
        try
        {
            code = body();
        }
        catch (...)
        {
            code = 98;
        }
        // _exit skips the exit handlers and buffered output inherited from the parent.
        _exit(code);
    }
}

ChildProcess::~ChildProcess()
{
    if (m_Pid > 0 && !m_Done)
    {
        // Killing alone would leave a zombie, so the child is also waited for.
        Kill();
        Wait();
    }
}

void ChildProcess::Kill()
{
    // Once the child is reaped its number may belong to another process, so no signal is sent.
    if (m_Pid > 0 && !m_Done) kill(m_Pid, SIGKILL);
}

std::string ChildProcess::Wait()
{
    if (m_Pid <= 0) return "fork failed";
    int status = 0;
    while (waitpid(m_Pid, &status, 0) < 0)
    {
        if (errno != EINTR) return "waitpid failed";
    }
    m_Done = true;
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "unknown";
}

} // namespace storage_test
