#pragma once

#include <cstddef>
#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine
{

// Opened SDL2_ttf fonts, one face per font file, set to the pixel size asked for on each use.
// A face holds the file's tables, its hinting state and a glyph cache; the game asks for a
// dozen sizes of one CJK font, so a face per size cost megabytes for nothing. Every text falls
// back to the system's CJK font (it has Latin and Chinese glyphs), so content fonts that cannot
// be opened still draw.
class SdlFontCache
{
public:
    static constexpr const char* DefaultFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr int MinSize = 1;
    static constexpr int MaxSize = 512;

    explicit SdlFontCache(std::string defaultFile = DefaultFontFile);
    ~SdlFontCache();
    SdlFontCache(const SdlFontCache&) = delete;
    SdlFontCache& operator=(const SdlFontCache&) = delete;

    // The font of `file` (an absolute path; empty for the default font) at a pixel size
    // (clamped); the default font when the file cannot be opened (logged once per file).
    // nullptr only when the default font cannot be opened either. The face is shared by every
    // size of its file: it keeps this size only until the next Get, so use it at once.
    TTF_Font* Get(const std::string& file, int pixelSize);
    const std::string& DefaultFile() const { return m_DefaultFile; }
    // A font file as texts name it (absolute, or relative to the content root) as a path to
    // open; "" (the default font) when it is empty or outside the content. `owner` names the
    // font in messages. Resolved once per file.
    const std::string& ResolvePath(const std::string& file, const std::string& owner);
    // Faces open: one per font file used.
    std::size_t OpenCount() const { return m_Faces.size(); }

private:
    struct Face
    {
        TTF_Font* font = nullptr;
        int size = 0;
    };

    TTF_Font* Open(const std::string& file, int size);
    static void Close(Face& face);

    std::string m_DefaultFile;
    bool m_Started = false;
    std::map<std::string, Face> m_Faces;
    std::map<std::string, bool> m_Failed;
    std::map<std::string, std::string> m_Paths;
};

} // namespace engine
