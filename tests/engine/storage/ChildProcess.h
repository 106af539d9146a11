#pragma once

#include <functional>
#include <string>

#include <sys/types.h>

namespace storage_test
{

// A forked copy of the test that runs one function and leaves with _exit, never returning into
// the test framework. The function's result is the exit code.
class ChildProcess
{
public:
    explicit ChildProcess(const std::function<int()>& body);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return m_Pid; }
    void Kill();
    // Waits for the end; "exit N" or "signal N".
    std::string Wait();

private:
    pid_t m_Pid = -1;
    bool m_Done = false;
};

} // namespace storage_test
