/*
 * Owns the two descriptors of a pipe and moves exact byte counts through them, hiding short
 * transfers and interrupted calls. After a fork both processes hold both ends, so a reader sees
 * end of file only when every copy of the write end is closed.
 */
#include "Pipe.h"

#include <cerrno>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace storage_test
{

Pipe::Pipe()
{
    if (pipe2(m_Fds, O_CLOEXEC) != 0) throw std::runtime_error("Pipe: pipe2 failed");
}

Pipe::~Pipe()
{
    CloseRead();
    CloseWrite();
}

void Pipe::CloseRead()
{
    if (m_Fds[0] >= 0) close(m_Fds[0]);
    // The -1 makes a second close do nothing, for example in the destructor after an explicit
    // CloseRead.
    m_Fds[0] = -1;
}

void Pipe::CloseWrite()
{
    if (m_Fds[1] >= 0) close(m_Fds[1]);
    m_Fds[1] = -1;
}

bool Pipe::WriteExactly(const void* data, std::size_t size) const
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0)
    {
        const ssize_t n = write(m_Fds[1], bytes, size);
        // A signal arrived before any byte was moved, so the same call is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool Pipe::ReadExactly(void* data, std::size_t size) const
{
    char* bytes = static_cast<char*>(data);
    while (size > 0)
    {
        const ssize_t n = read(m_Fds[0], bytes, size);
        if (n < 0 && errno == EINTR) continue;
        // Zero is end of file. It gives false even when part of the bytes has already been stored
        // in data.
        if (n <= 0) return false;
        // A read may bring less than asked: if 1 of 4 bytes arrives, the next round asks for the
        // other 3.
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool Pipe::ReadyToRead() const
{
    pollfd entry{m_Fds[0], POLLIN, 0};
    // The zero time-out makes poll return at once. A hang-up is reported without being asked for,
    // so a closed write end counts as ready.
    return poll(&entry, 1, 0) == 1;
}

} // namespace storage_test
