/*
 * Checks that a stream converter can be made only from a name on a fixed list. The one listed name
 * must give the expected class, and its output must survive a round trip through Encode and
 * Decode. Other names must give null and an error.
 */
#include "startup/ContentUpdate/StreamConverterRegistry.h"

#include "core/assets/VeskoStreamProcessor.h"
#include "engine/content/IStreamProcessor.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace
{

TEST(StreamConverterRegistryTest, OnlyListedNamesMakeAConverter)
{
    testing_support::HeadlessApp app;
    EXPECT_EQ(StreamConverterRegistry::Names(), (std::vector<std::string>{"VeskoStreamProcessor"}));

    const std::shared_ptr<engine::IStreamProcessor> made =
        StreamConverterRegistry::Create("VeskoStreamProcessor");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<VeskoStreamProcessor>(made), nullptr);
    const engine::Bytes plain{'b', 'u', 'n', 'd', 'l', 'e'};
    const std::optional<engine::Bytes> stored = made->Encode(plain, "x");
    ASSERT_TRUE(stored.has_value());
    EXPECT_NE(*stored, plain);
    const std::optional<engine::Bytes> back = made->Decode(*stored, "x");
    ASSERT_TRUE(back.has_value());
    // Decode may return more bytes than went in, so only the leading part is compared. This size
    // check keeps the iterator range below valid.
    ASSERT_GE(back->size(), plain.size());
    EXPECT_EQ(engine::Bytes(back->begin(), back->begin() + static_cast<std::ptrdiff_t>(plain.size())), plain);

    // Names a catalog might give that are not ours: near misses and other classes alike.
    for (const char* name :
         {"", "veskostreamprocessor", "VeskoStreamProcessor ", "LumoFrameWork.VeskoStreamProcessor",
          "System.IO.FileStream", "IStreamProcessor"})
    {
        // A new capture per name, so an error logged for an earlier name cannot satisfy this one.
        // The quotes in the expected message make the trailing space in one of the names count.
        testing_support::LogCapture log;
        EXPECT_FALSE(StreamConverterRegistry::IsKnown(name)) << name;
        EXPECT_EQ(StreamConverterRegistry::Create(name), nullptr) << name;
        EXPECT_TRUE(log.HasError("no stream converter is named '" + std::string(name) + "'")) << name;
    }
}

} // namespace
