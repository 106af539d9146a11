#pragma once

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine
{

// Opened SDL2_ttf fonts by file and pixel size. Every text falls back to the system's CJK font
// (it has Latin and Chinese glyphs), so content fonts that cannot be opened still draw.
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
    // nullptr only when the default font cannot be opened either.
    TTF_Font* Get(const std::string& file, int pixelSize);
    const std::string& DefaultFile() const { return m_DefaultFile; }
    // A font file as texts name it (absolute, or relative to the content root) as a path to
    // open; "" (the default font) when it is empty or outside the content. `owner` names the
    // font in messages. Resolved once per file.
    const std::string& ResolvePath(const std::string& file, const std::string& owner);
    std::size_t OpenCount() const { return m_Fonts.size(); }

private:
    TTF_Font* Open(const std::string& file, int size);

    std::string m_DefaultFile;
    bool m_Started = false;
    std::map<std::pair<std::string, int>, TTF_Font*> m_Fonts;
    std::map<std::string, bool> m_Failed;
    std::map<std::string, std::string> m_Paths;
};

} // namespace engine
