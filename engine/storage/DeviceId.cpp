/*
 * Gives this device one hex id and keeps it in a file in the data folder. Get tries a fixed order:
 * the id in the file, then the single valid id found among the stored records, then a fresh random
 * one. The last two go through Publish, which fills a temporary file before giving it the final
 * name, so other processes do not see a half-written id. An id that cannot be stored is logged and
 * still returned; the result is empty only when no random source works.
 */
#include "engine/storage/DeviceId.h"

#include "engine/core/Log.h"
#include "engine/core/QuotedText.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <set>
#include <string>

#include <fcntl.h>
#include <openssl/rand.h>
#include <unistd.h>

namespace engine
{
namespace
{

std::string ErrnoText(int error)
{
    return std::strerror(error);
}

// Missing is the normal first start and stays quiet in ReadStored, while Failed is logged; an
// empty file counts as Found.
enum class ReadResult
{
    Found,
    Missing,
    Failed
};

// Reads a small text file whole (an id file is 33 bytes; more than 4 KB is not an id).
ReadResult ReadSmallFile(const std::filesystem::path& file, std::string& text, int& error)
{
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        error = errno;
        return error == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    }
    text.clear();
    char buffer[4096];
    // A file of exactly 4096 bytes needs one more round to see its end. Since each read adds at
    // most 4096 bytes, a huge file stops at 8192 at the latest instead of being loaded whole.
    while (text.size() <= sizeof(buffer))
    {
        const ssize_t n = read(fd, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
        {
            error = errno;
            close(fd);
            return ReadResult::Failed;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return ReadResult::Found;
}

// The result is a view into the argument, so the text behind it must outlive it; callers copy it
// into a string before returning.
std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view space = " \t\r\n";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

// write may take only part of the text, so the loop drops what was written and goes on. On failure
// errno holds the reason, which Publish reads.
bool WriteAll(int fd, std::string_view text)
{
    while (!text.empty())
    {
        const ssize_t n = write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
        {
            // A write of 0 bytes sets no errno, so one is supplied here.
            errno = n == 0 ? EIO : errno;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// False also when the input ends before size bytes were read, so a partly filled buffer is not
// used as an id.
bool ReadAll(int fd, unsigned char* out, std::size_t size)
{
    while (size > 0)
    {
        const ssize_t n = read(fd, out, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        out += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// An id as the log may show it: its first four characters and its length.
std::string MaskedId(std::string_view id)
{
    return std::string(id.substr(0, 4)) + "... (" + std::to_string(id.size()) + " characters)";
}

// Makes a rename or link inside the folder survive a power cut.
void SyncFolder(const std::filesystem::path& folder)
{
    // A failure is passed over: the id file is in place by now, and only its survival of a power
    // cut is less certain.
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// The stored id, or none when there is no usable one. A file that holds something else is moved
// aside (not deleted) so whatever it was is not lost.
std::optional<std::string> ReadStored(const std::filesystem::path& file)
{
    std::string text;
    int error = 0;
    switch (ReadSmallFile(file, text, error))
    {
    case ReadResult::Missing:
        return std::nullopt;
    case ReadResult::Failed:
        Log::Error("DeviceId.Get: cannot read " + QuotedText(file.string()) + ": " + ErrnoText(error));
        return std::nullopt;
    case ReadResult::Found:
        break;
    }
    const std::string_view id = Trimmed(text);
    if (DeviceId::IsValid(id)) return std::string(id);

    // Moving the file away frees its name, so that Publish can link a new id there. If the move
    // fails, Publish finds the name taken and the new id is not kept.
    std::filesystem::path aside = file;
    aside += ".invalid";
    if (rename(file.c_str(), aside.c_str()) == 0)
        Log::Error("DeviceId.Get: " + QuotedText(file.string()) + " holds no valid id; kept as " +
                   QuotedText(aside.string()) + ", making a new id");
    else
        Log::Error("DeviceId.Get: " + QuotedText(file.string()) +
                   " holds no valid id and cannot be moved aside: " + ErrnoText(errno));
    return std::nullopt;
}

} // namespace

std::string DeviceId::Get(const std::filesystem::path& dataFolder)
{
    return Get(dataFolder, StoredIds());
}

std::string DeviceId::Get(const std::filesystem::path& dataFolder, const StoredIds& storedIds)
{
    if (dataFolder.empty())
    {
        Log::Error("DeviceId.Get: no data folder; the id made now will not be kept");
        return MakeRandom();
    }
    if (auto stored = ReadStored(dataFolder / FileName)) return *stored;
    if (storedIds)
    {
        // The set counts an id listed many times as one player, and malformed ids are dropped
        // before counting. The comparison is case-sensitive, so the same digits in upper and lower
        // case count as two.
        std::set<std::string> ids;
        for (std::string& id : storedIds())
            if (IsValid(id)) ids.insert(std::move(id));
        if (ids.size() == 1)
        {
            Log::Error(
                "DeviceId.Get: no usable id is kept; the id of the one player whose records are stored (" +
                MaskedId(*ids.begin()) + ") is taken again");
            // Stored again, so the next start finds the id in the file and does not depend on the
            // records.
            return Publish(dataFolder, *ids.begin());
        }
        if (ids.size() > 1)
        {
            std::string names;
            for (const std::string& id : ids)
                names += (names.empty() ? "" : ", ") + MaskedId(id);
            Log::Error(
                "DeviceId.Get: no usable id is kept and records of " + std::to_string(ids.size()) +
                " players are stored (" + names +
                "); none can be told to be this device's, so they are kept as they are and a new id is made");
        }
    }
    const std::string id = MakeRandom();
    // Without a random source nothing is published, which leaves the next start free to try again.
    if (id.empty()) return id;
    return Publish(dataFolder, id);
}

// Accepts upper-case digits too, although MakeRandom writes lower case; the id is kept in the case
// it was found in.
bool DeviceId::IsValid(std::string_view id)
{
    if (id.size() != Length) return false;
    for (const char c : id)
    {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) return false;
    }
    return true;
}

std::string DeviceId::MakeRandom()
{
    // Never the engine's seeded random source: two devices started with the same seed would
    // share an id.
    unsigned char bytes[Length / 2];
    if (RAND_bytes(bytes, sizeof(bytes)) != 1)
    {
        const int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
        // A failed open skips the read, and the descriptor is closed whether or not the read
        // worked.
        const bool read = fd >= 0 && ReadAll(fd, bytes, sizeof(bytes));
        if (fd >= 0) close(fd);
        if (!read)
        {
            Log::Error("DeviceId.Get: no random source (OpenSSL and /dev/urandom both failed)");
            return {};
        }
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string id;
    id.reserve(Length);
    for (const unsigned char byte : bytes)
    {
        // High half first: the byte 0x3f becomes "3f", so Length / 2 bytes fill exactly Length
        // characters.
        id += digits[byte >> 4];
        id += digits[byte & 0x0f];
    }
    return id;
}

// Returns the id the caller must use from now on, which may differ from the one passed in when
// another process stored its own first.
std::string DeviceId::Publish(const std::filesystem::path& dataFolder, const std::string& id)
{
    const std::filesystem::path file = dataFolder / FileName;
    std::filesystem::path temporary = file;
    // The process id keeps two processes from writing the same temporary file. It lies in the same
    // folder because link and rename do not work across file systems.
    temporary += ".tmp." + std::to_string(getpid());

    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        Log::Error("DeviceId.Get: cannot write " + QuotedText(temporary.string()) + ": " + ErrnoText(errno) +
                   "; the id made now will not be kept");
        return id;
    }
    int error = 0;
    // The content must reach the disk before the file gets its final name, or a power cut could
    // leave that name on an empty file.
    if (!WriteAll(fd, id + "\n") || fsync(fd) != 0) error = errno != 0 ? errno : EIO;
    // close can report a late write error; an earlier error is kept, as it is the first cause.
    if (close(fd) != 0 && error == 0) error = errno;
    if (error != 0)
    {
        Log::Error("DeviceId.Get: cannot write " + QuotedText(temporary.string()) + ": " + ErrnoText(error) +
                   "; the id made now will not be kept");
        unlink(temporary.c_str());
        return id;
    }

    // A hard link publishes the file only when none is there yet, so two first starts at once
    // agree on one id; a plain rename would let the later one replace the id the earlier one uses.
    if (link(temporary.c_str(), file.c_str()) == 0)
    {
        unlink(temporary.c_str());
        SyncFolder(dataFolder);
        return id;
    }
    const int linkError = errno;
    if (linkError == EEXIST)
    {
        unlink(temporary.c_str());
        // The other process linked its file only after writing it fully, so its id can be read at
        // once without waiting.
        std::string theirs;
        if (ReadSmallFile(file, theirs, error) == ReadResult::Found && IsValid(Trimmed(theirs)))
            return std::string(Trimmed(theirs));
        Log::Error("DeviceId.Get: " + QuotedText(file.string()) +
                   " appeared but holds no valid id; the id made now will not be kept");
        return id;
    }
    // File systems without hard links: the rename is still atomic.
    if (rename(temporary.c_str(), file.c_str()) == 0)
    {
        SyncFolder(dataFolder);
        return id;
    }
    Log::Error("DeviceId.Get: cannot store " + QuotedText(file.string()) + ": " + ErrnoText(errno) +
               "; the id made now will not be kept");
    unlink(temporary.c_str());
    return id;
}

} // namespace engine
