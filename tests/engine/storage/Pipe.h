#pragma once

#include <cstddef>

namespace storage_test
{

// A pipe whose ends are closed on destruction.
class Pipe
{
public:
    Pipe();
    ~Pipe();
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    int ReadEnd() const { return m_Fds[0]; }
    int WriteEnd() const { return m_Fds[1]; }
    void CloseRead();
    void CloseWrite();
    // Writes or reads exactly size bytes; false on error or end of file.
    bool WriteExactly(const void* data, std::size_t size) const;
    bool ReadExactly(void* data, std::size_t size) const;
    // True when a read would not block (data waiting or the writers gone).
    bool ReadyToRead() const;

private:
    int m_Fds[2] = {-1, -1};
};

} // namespace storage_test
