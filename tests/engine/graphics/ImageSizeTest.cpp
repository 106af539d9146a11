/*
 * Checks that the size of a PNG is taken from its header alone, and that anything which is not a
 * sound header is refused with an error naming the file. Each test writes its files into a
 * temporary content folder, initialises the content system on that folder and then asks for sizes
 * by relative path. The broken cases all derive from one good header or replace it outright, and
 * the last test covers files that are absent or lie outside the folder.
 */
#include "engine/content/ContentTestSupport.h"
#include "engine/graphics/PngInfo.h"
#include "engine/graphics/SpriteDescription.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using content_test::TempContent;
using engine::ContentSystem;
using engine::SpriteDescription;

// Signature and header chunk of a 540 x 960 RGBA image, checksum as the format computes it,
// followed by the start of a data chunk that the size never needs.
std::string HeaderOf540By960()
{
    // Numbers are big-endian. The chunk length is at bytes 8 to 11, its type at 12 to 15, the
    // width at 16 to 19 (0x021C = 2 * 256 + 28 = 540) and the height at 20 to 23 (0x03C0 = 3 * 256
    // + 192 = 960). The cases below change bytes by these offsets.
    const unsigned char bytes[] = {0x89, 'P',  'N',  'G',  0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00,
                                   0x0D, 'I',  'H',  'D',  'R',  0x00, 0x00, 0x02, 0x1C, 0x00, 0x00,
                                   0x03, 0xC0, 0x08, 0x06, 0x00, 0x00, 0x00, 0x7E, 0x75, 0xA0, 0x9C};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof(bytes)) + "\0\0\0\x10IDATnot-pixels";
}

class ImageSizeTest : public content_test::ContentSystemTestBase
{
};

TEST_F(ImageSizeTest, TheSizeComesFromTheHeaderChunk)
{
    TempContent content;
    content.WriteCatalog("");
    content.WriteFile("sheets/big.png", HeaderOf540By960());
    ASSERT_TRUE(ContentSystem::Initialize(content.Root()));
    testing_support::LogCapture log;
    int width = 0;
    int height = 0;
    EXPECT_TRUE(SpriteDescription::ImageSize("sheets/big.png", "Atlas", width, height));
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(ImageSizeTest, BrokenFilesAreLoggedErrorsNamingThem)
{
    const std::string good = HeaderOf540By960();
    // Works on a fresh copy each time, so one case's damage does not carry over into the next.
    auto changed = [&](std::size_t at, char value)
    {
        std::string bytes = good;
        bytes[at] = value;
        return bytes;
    };
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // Zero width clears both non-zero width bytes, 18 and 19. Setting byte 16 to 1 makes the width
    // 0x0100021C = 16777756. A cut at 20 bytes leaves the width but no height.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"signature only", good.substr(0, 8)},
        {"cut inside the size", good.substr(0, 20)},
        {"cut inside the header chunk", good.substr(0, engine::PngInfo::HeaderSize - 1)},
        {"wrong signature", changed(1, 'Q')},
        {"wrong chunk length", changed(11, 0x0E)},
        {"another chunk first", changed(12, 'i')},
        {"zero width", changed(18, 0x00).replace(19, 1, 1, '\0')},
        {"a width beyond bounds", changed(16, 0x01)},
        {"a text file", "{ \"sprites\": [] }"},
    };
    TempContent content;
    content.WriteCatalog("");
    // The index in the file name lets the check below prove that the error names this very file.
    for (std::size_t i = 0; i < cases.size(); ++i)
        content.WriteFile("broken" + std::to_string(i) + ".png", cases[i].bytes);
    ASSERT_TRUE(ContentSystem::Initialize(content.Root()));
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        const std::string file = "broken" + std::to_string(i) + ".png";
        // A new capture for each file, so an error from an earlier case cannot satisfy this one.
        testing_support::LogCapture log;
        int width = -1;
        int height = -1;
        EXPECT_FALSE(SpriteDescription::ImageSize(file, "Atlas", width, height));
        EXPECT_TRUE(log.HasError("Sprite 'Atlas': '" + file + "' is not a PNG image whose size can be read"));
    }
}

TEST_F(ImageSizeTest, MissingFilesAndFilesOutsideTheFolderAreRefused)
{
    TempContent content;
    content.WriteCatalog("");
    // The image itself is valid, so the refusal can only come from where it lies.
    TempContent::Write(content.Outside() / "big.png", HeaderOf540By960());
    ASSERT_TRUE(ContentSystem::Initialize(content.Root()));
    testing_support::LogCapture log;
    int width = 0;
    int height = 0;
    EXPECT_FALSE(SpriteDescription::ImageSize("absent.png", "Atlas", width, height));
    EXPECT_TRUE(log.HasError("address 'Atlas' file 'absent.png' does not exist"));
    EXPECT_FALSE(SpriteDescription::ImageSize("../outside/big.png", "Atlas", width, height));
    EXPECT_TRUE(log.HasError("address 'Atlas' file '../outside/big.png' is outside the content folder"));
}

} // namespace
