#include "engine/backend/sdl/SdlFontCache.h"

#include "engine/content/ContentSystem.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine
{

namespace
{

// A font file read with positioned reads: the library seeks before every read of a glyph, and
// through a buffered file each seek is a system call and each read refills the buffer; here a
// read is one call for just its bytes. The file stays out of the program's memory (a mapped copy
// would count there), and the system's file cache keeps it.
struct FontFileReader
{
    int descriptor = -1;
    Sint64 size = 0;
    Sint64 position = 0;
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
    FontFileReader& reader = ReaderOf(stream);
    if (size == 0 || count == 0) return 0;
    const std::size_t wanted = size * count;
    std::size_t done = 0;
    while (done < wanted)
    {
        const ssize_t got = ::pread(reader.descriptor, static_cast<char*>(buffer) + done, wanted - done,
                                    static_cast<off_t>(reader.position) + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    reader.position += static_cast<Sint64>(done);
    return done / size;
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
    stream->hidden.unknown.data1 = new FontFileReader{descriptor, static_cast<Sint64>(status.st_size), 0};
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
