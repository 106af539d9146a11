#include "engine/backend/sdl/SdlFontCache.h"
#include "engine/backend/sdl/SdlTextCache.h"
#include "engine/backend/sdl/SdlTextMeasurer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sdl_test
{
namespace
{

using engine::SdlFontCache;

const std::string Cjk = SdlFontCache::DefaultFontFile;
const std::string Latin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Latin and Chinese glyphs, so both the CJK face and the fallback are exercised.
const std::string Sample = "Battle 42 战斗开始 Wave!";

// Sizes in the order a frame may ask for them: up, down and back, so a face set to one size and
// then another must not keep what it made at the first.
const std::vector<int> SwitchedSizes = {20, 64, 13, 20, 55, 11, 64, 13};

struct Metrics
{
    int width = 0;
    int height = 0;
    int ascent = 0;
    int lineSkip = 0;
    std::vector<std::uint8_t> pixels; // the sample drawn, alpha only

    bool operator==(const Metrics&) const = default;
};

Metrics MetricsOf(TTF_Font* font, int style)
{
    Metrics metrics;
    TTF_SetFontStyle(font, style);
    TTF_SizeUTF8(font, Sample.c_str(), &metrics.width, &metrics.height);
    metrics.ascent = TTF_FontAscent(font);
    metrics.lineSkip = TTF_FontLineSkip(font);
    if (SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, Sample.c_str(), SDL_Color{255, 255, 255, 255}))
    {
        SDL_LockSurface(drawn);
        for (int row = 0; row < drawn->h; ++row)
        {
            const auto* line = static_cast<const std::uint32_t*>(drawn->pixels) + row * (drawn->pitch / 4);
            for (int column = 0; column < drawn->w; ++column)
                metrics.pixels.push_back(static_cast<std::uint8_t>(line[column] >> drawn->format->Ashift));
        }
        SDL_UnlockSurface(drawn);
        SDL_FreeSurface(drawn);
    }
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    return metrics;
}

// What a face opened for this one size alone gives, as the cache set it up.
Metrics FreshMetrics(const std::string& file, int size, int style)
{
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), size, 0);
    EXPECT_NE(font, nullptr) << file << " at " << size;
    if (font == nullptr) return {};
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    Metrics metrics = MetricsOf(font, style);
    TTF_CloseFont(font);
    return metrics;
}

class SdlFontCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const std::string& file : {Cjk, Latin})
            if (!std::filesystem::exists(file)) GTEST_SKIP() << file << " is not installed";
    }
};

TEST_F(SdlFontCacheTest, EverySizeOfAFileSharesOneFace)
{
    SdlFontCache cache;
    for (int size : SwitchedSizes)
        ASSERT_NE(cache.Get(Cjk, size), nullptr) << size;
    EXPECT_EQ(cache.OpenCount(), 1u);
    for (int size : SwitchedSizes)
        ASSERT_NE(cache.Get(Latin, size), nullptr) << size;
    EXPECT_EQ(cache.OpenCount(), 2u);
    // The default font is what an empty file name means: no face of its own.
    EXPECT_EQ(cache.Get("", 30), cache.Get(Cjk, 30));
    EXPECT_EQ(cache.OpenCount(), 2u);
}

TEST_F(SdlFontCacheTest, SizesSwitchedBackAndForthMeasureAndDrawAsAFreshFace)
{
    SdlFontCache cache;
    for (const std::string& file : {Cjk, Latin})
        for (int style : {TTF_STYLE_NORMAL, TTF_STYLE_BOLD})
            for (int size : SwitchedSizes)
            {
                TTF_Font* shared = cache.Get(file, size);
                ASSERT_NE(shared, nullptr);
                EXPECT_EQ(MetricsOf(shared, style), FreshMetrics(file, size, style))
                    << file << " at " << size << " pixels, style " << style;
            }
}

TEST_F(SdlFontCacheTest, AFileThatIsNoFontFallsBackToTheDefaultAndIsLoggedOnce)
{
    const std::filesystem::path broken = std::filesystem::temp_directory_path() / "sdl-font-cache-broken.ttf";
    {
        std::FILE* out = std::fopen(broken.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fputs("not a font at all", out);
        std::fclose(out);
    }
    testing_support::LogCapture log;
    SdlFontCache cache;
    for (const std::string& file : {broken.string(), std::string("/no/such/font.ttf")})
    {
        EXPECT_EQ(cache.Get(file, 20), cache.Get(Cjk, 20)) << file;
        EXPECT_EQ(cache.Get(file, 30), cache.Get(Cjk, 30)) << file;
        std::size_t named = 0;
        for (const std::string& error : log.Errors())
            if (error.find(file) != std::string::npos) ++named;
        EXPECT_EQ(named, 1u) << file;
    }
    EXPECT_EQ(cache.OpenCount(), 1u);
    std::filesystem::remove(broken);
}

// Texts measured at one size and drawn at another through the window's caches: each at its own
// size, whatever size the shared face was set to last.
TEST_F(SdlFontCacheTest, TextsMeasuredAndDrawnAtDifferentSizesKeepTheirOwnSize)
{
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        SdlFontCache fonts;
        engine::SdlTextCache texts(renderer, fonts);
        engine::SdlTextMeasurer measurer(fonts);
        for (int size : SwitchedSizes)
        {
            const Metrics fresh = FreshMetrics(Cjk, size, TTF_STYLE_NORMAL);
            int width = 0;
            int height = 0;
            ASSERT_TRUE(texts.Measure(Cjk, size, false, false, Sample, width, height));
            EXPECT_EQ(width, fresh.width) << size;
            EXPECT_EQ(height, fresh.height) << size;
            // The layout's metrics are read at their own reference size in between.
            EXPECT_GT(measurer.Advance(U'战', static_cast<float>(size), nullptr, false), 0.0f);
            const engine::SdlTextCache::Entry* drawn = texts.Get(Cjk, size, false, false, Sample + " ");
            ASSERT_NE(drawn, nullptr) << size;
            const Metrics freshSpaced = [&]
            {
                TTF_Font* font = TTF_OpenFontIndex(Cjk.c_str(), size, 0);
                TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
                Metrics m;
                TTF_SizeUTF8(font, (Sample + " ").c_str(), &m.width, &m.height);
                m.ascent = TTF_FontAscent(font);
                TTF_CloseFont(font);
                return m;
            }();
            EXPECT_EQ(drawn->width, freshSpaced.width) << size;
            EXPECT_EQ(drawn->height, freshSpaced.height) << size;
            EXPECT_EQ(drawn->ascent, freshSpaced.ascent) << size;
            EXPECT_EQ(texts.LineHeight(Cjk, size), fresh.lineSkip) << size;
        }
        // The layout's advances are the same as a cache that never switched sizes.
        SdlFontCache alone;
        engine::SdlTextMeasurer reference(alone);
        for (char32_t codepoint : {U'W', U'i', U'战', U'斗', U'4'})
            for (bool bold : {false, true})
                EXPECT_FLOAT_EQ(measurer.Advance(codepoint, 20.0f, nullptr, bold),
                                reference.Advance(codepoint, 20.0f, nullptr, bold))
                    << static_cast<std::uint32_t>(codepoint) << (bold ? " bold" : "");
        EXPECT_EQ(fonts.OpenCount(), 1u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

} // namespace
} // namespace sdl_test
