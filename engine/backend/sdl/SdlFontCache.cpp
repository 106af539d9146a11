#include "engine/backend/sdl/SdlFontCache.h"

#include "engine/content/ContentSystem.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine
{

namespace
{

// A font file read with positioned reads through a few cached blocks. The library seeks before
// every read and reads a glyph's metrics a few bytes at a time: through a buffered file each seek
// was two system calls and a buffer refill, and a bare read per request still one call each. The
// file stays out of the program's memory (a mapped copy would count there); the system's file
// cache keeps it.
struct FontFileReader
{
    static constexpr std::size_t BlockSize = 16 * 1024;
    static constexpr std::size_t BlockCount = 4;

    struct Block
    {
        Sint64 start = -1;
        std::size_t length = 0;
        std::array<char, BlockSize> bytes{};
    };

    int descriptor = -1;
    Sint64 size = 0;
    Sint64 position = 0;
    std::array<Block, BlockCount> blocks;
    std::size_t nextBlock = 0; // the one replaced next

    // Up to `wanted` bytes at `offset` straight from the file.
    std::size_t ReadDirect(char* buffer, std::size_t wanted, Sint64 offset) const
    {
        std::size_t done = 0;
        while (done < wanted)
        {
            const ssize_t got = ::pread(descriptor, buffer + done, wanted - done,
                                        static_cast<off_t>(offset) + static_cast<off_t>(done));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += static_cast<std::size_t>(got);
        }
        return done;
    }

    // The cached block holding `offset`, read in when none does; nullptr past the file's end.
    const Block* BlockAt(Sint64 offset)
    {
        for (const Block& block : blocks)
            if (block.start >= 0 && offset >= block.start &&
                offset < block.start + static_cast<Sint64>(block.length))
                return &block;
        Block& block = blocks[nextBlock];
        nextBlock = (nextBlock + 1) % BlockCount;
        block.start = offset - offset % static_cast<Sint64>(BlockSize);
        block.length = ReadDirect(block.bytes.data(), BlockSize, block.start);
        if (offset >= block.start + static_cast<Sint64>(block.length))
        {
            block.start = -1;
            return nullptr;
        }
        return &block;
    }

    std::size_t Read(char* buffer, std::size_t wanted)
    {
        std::size_t done = 0;
        if (wanted >= BlockSize)
        {
            done = ReadDirect(buffer, wanted, position);
        }
        else
        {
            while (done < wanted)
            {
                const Sint64 at = position + static_cast<Sint64>(done);
                const Block* block = BlockAt(at);
                if (block == nullptr) break;
                const auto inside = static_cast<std::size_t>(at - block->start);
                const std::size_t piece = std::min(wanted - done, block->length - inside);
                std::memcpy(buffer + done, block->bytes.data() + inside, piece);
                done += piece;
            }
        }
        position += static_cast<Sint64>(done);
        return done;
    }
};

FontFileReader& ReaderOf(SDL_RWops* stream)
{
    return *static_cast<FontFileReader*>(stream->hidden.unknown.data1);
}

Sint64 ReaderSize(SDL_RWops* stream)
{
    return ReaderOf(stream).size;
}

Sint64 ReaderSeek(SDL_RWops* stream, Sint64 offset, int whence)
{
    FontFileReader& reader = ReaderOf(stream);
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? reader.position : reader.size;
    if (base + offset < 0) return SDL_SetError("FontFileReader: a seek before the file's start");
    reader.position = base + offset;
    return reader.position;
}

std::size_t ReaderRead(SDL_RWops* stream, void* buffer, std::size_t size, std::size_t count)
{
    if (size == 0 || count == 0) return 0;
    return ReaderOf(stream).Read(static_cast<char*>(buffer), size * count) / size;
}

std::size_t ReaderWrite(SDL_RWops*, const void*, std::size_t, std::size_t)
{
    return 0;
}

int ReaderClose(SDL_RWops* stream)
{
    auto* reader = static_cast<FontFileReader*>(stream->hidden.unknown.data1);
    ::close(reader->descriptor);
    delete reader;
    SDL_FreeRW(stream);
    return 0;
}

// nullptr when the file cannot be opened (the library then opens it itself, and says why not).
SDL_RWops* OpenFontFile(const std::string& file)
{
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    struct stat status
    {
    };
    SDL_RWops* stream = ::fstat(descriptor, &status) == 0 ? SDL_AllocRW() : nullptr;
    if (stream == nullptr)
    {
        ::close(descriptor);
        return nullptr;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = ReaderSize;
    stream->seek = ReaderSeek;
    stream->read = ReaderRead;
    stream->write = ReaderWrite;
    stream->close = ReaderClose;
    auto* reader = new FontFileReader;
    reader->descriptor = descriptor;
    reader->size = static_cast<Sint64>(status.st_size);
    stream->hidden.unknown.data1 = reader;
    return stream;
}

} // namespace

// The library counts its starts, so a cache holds one of its own: it measures and opens fonts
// with or without a window.
SdlFontCache::SdlFontCache(std::string defaultFile) : m_DefaultFile(std::move(defaultFile))
{
    m_Started = TTF_Init() == 0;
    if (!m_Started)
        Log::Error(std::string("SdlFontCache: the font library did not start: ") + TTF_GetError());
}

SdlFontCache::~SdlFontCache()
{
    for (auto& [file, face] : m_Faces)
        Close(face);
    if (m_Started) TTF_Quit();
}

void SdlFontCache::Close(Face& face)
{
    // Fonts must go before the library's last TTF_Quit; the font closes its file.
    if (face.font != nullptr && TTF_WasInit() > 0) TTF_CloseFont(face.font);
    face.font = nullptr;
}

TTF_Font* SdlFontCache::Open(const std::string& file, int size)
{
    if (const auto found = m_Faces.find(file); found != m_Faces.end())
    {
        Face& face = found->second;
        if (face.size == size) return face.font;
        // The library drops the face's cached glyphs with the size, so none is drawn at the
        // size it was made for.
        if (TTF_SetFontSize(face.font, size) != 0)
        {
            Log::Error("SdlFontCache: font " + file + " cannot be set to " + std::to_string(size) +
                       " pixels: " + TTF_GetError());
            return nullptr;
        }
        face.size = size;
        return face.font;
    }
    if (m_Failed.count(file) > 0 || TTF_WasInit() == 0) return nullptr;
    Face face;
    face.size = size;
    // Collections (.ttc) hold several faces; the first is the regular one.
    if (SDL_RWops* stream = OpenFontFile(file))
        face.font = TTF_OpenFontIndexRW(stream, 1, size, 0);
    else
        face.font = TTF_OpenFontIndex(file.c_str(), size, 0);
    if (face.font == nullptr)
    {
        Log::Error("SdlFontCache: font " + file + " could not be opened: " + TTF_GetError());
        m_Failed[file] = true;
        return nullptr;
    }
    TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
    return m_Faces.emplace(file, face).first->second.font;
}

TTF_Font* SdlFontCache::Get(const std::string& file, int pixelSize)
{
    const int size = std::clamp(pixelSize, MinSize, MaxSize);
    if (!file.empty() && file != m_DefaultFile)
        if (TTF_Font* font = Open(file, size)) return font;
    return Open(m_DefaultFile, size);
}

} // namespace engine

namespace engine
{

const std::string& SdlFontCache::ResolvePath(const std::string& file, const std::string& owner)
{
    const auto found = m_Paths.find(file);
    if (found != m_Paths.end()) return found->second;
    std::string path;
    if (!file.empty() && file.front() == '/')
        path = file;
    else if (!file.empty())
        if (const auto resolved = ContentSystem::ResolveFile(file, owner)) path = resolved->string();
    return m_Paths.emplace(file, path).first->second;
}

} // namespace engine
