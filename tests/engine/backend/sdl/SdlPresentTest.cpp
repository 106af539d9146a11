/*
 * Checks when the window presents a picture, when start-up ends and what happens to events that
 * come while a paced frame waits. A contributor fills each frame's draw list from m_Items, so a
 * test changes the picture by editing that vector, and m_DuringFrame lets it act in the middle of
 * a frame. Presents are counted as the growth of FramesPresented over one RunFrame.
 */
#include "SdlFixture.h"

#include "engine/content/ContentSystem.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Application.h"
#include "engine/graphics/Material.h"
#include "engine/input/IInputSink.h"
#include "support/SignalTestPeer.h"
#include "support/TempContentFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sdl_test
{
namespace
{

using engine::Color;
using engine::DrawItem;
using engine::DrawList;
using engine::Rect;

// Every frame's UI pass gets the test's items from a contributor, as the world's renderers do.
class SdlPresentTest : public SdlFixture
{
protected:
    void SetUp() override
    {
        // The base runs the window's first frame before the contributor is added, so that frame
        // has none of the test's items.
        SdlFixture::SetUp();
        DrawList::Contributors().Add(
            [this](DrawList& list)
            {
                for (const DrawItem& item : m_Items)
                    list.Add(item);
                // Called after the items are in the list, so what it does happens in a frame that
                // already has its picture.
                if (m_DuringFrame) m_DuringFrame();
            });
    }

    void TearDown() override
    {
        // The contributor holds this test object's address and the list of contributors is shared,
        // so it must go before the object does.
        engine::SignalTestPeer::Clear(DrawList::Contributors());
        SdlFixture::TearDown();
    }

    // Presents of one more frame.
    std::int64_t PresentsOfAFrame()
    {
        const std::int64_t before = Backend().FramesPresented();
        Backend().RunFrame();
        return Backend().FramesPresented() - before;
    }

    // One item by default, so a frame has something to show; tests that need an empty picture
    // clear it.
    std::vector<DrawItem> m_Items{Quad("Panel", Rect{10, 10, 200, 100}, Color::Red(), 1)};
    std::function<void()> m_DuringFrame;
};

TEST_F(SdlPresentTest, AFrameIsPresentedOnlyWhenItsPictureChanged)
{
    // The rows run in order on the same item and their changes add up: the row for the run's text
    // edits the run added just before it, and the in-place row needs the material set by the row
    // above. Keep such pairs together when adding rows.
    const struct
    {
        const char* what;
        std::function<void(DrawItem&)> change;
    } changes[] = {
        {"colour", [](DrawItem& item) { item.color = Color::Blue(); }},
        {"a vertex", [](DrawItem& item) { item.vertices[2].position.x += 1.0f; }},
        {"a vertex colour", [](DrawItem& item) { item.vertices[0].color = Color::Green(); }},
        {"the clip",
         [](DrawItem& item)
         {
             item.clipped = true;
             item.clipRect = Rect{0, 0, 50, 50};
         }},
        {"the placeholder name", [](DrawItem& item) { item.objectName = "Other"; }},
        {"the sprite", [](DrawItem& item) { item.spriteName = "hero_icon"; }},
        {"a text run",
         [](DrawItem& item)
         {
             item.runs.push_back({});
             // The later change from "12" to "13" keeps the length, so it is noticed only if the
             // characters themselves are compared.
             item.runs.back().text = "12";
         }},
        {"the run's text", [](DrawItem& item) { item.runs.back().text = "13"; }},
        {"a material value",
         [](DrawItem& item)
         {
             // This row gives the item a new material. The next one keeps the same pointer and
             // changes only a value inside, which a comparison of pointers would miss.
             auto material = std::make_shared<engine::Material>();
             material->SetFloat("_blood", 1.0f);
             item.material = material;
         }},
        {"the material's value in place", [](DrawItem& item)
         { std::const_pointer_cast<engine::Material>(item.material)->SetFloat("_bloodSpeed", 0.3f); }},
        {"one more item",
         [this](DrawItem&) {
             // Adding to the vector can move its items, so this row leaves the reference it is
             // given unused.
             m_Items.push_back(Quad("More", Rect{0, 0, 5, 5}, Color::White(), 2));
         }},
    };
    // Shows the items for the first time, so that the next frame has an identical list to compare
    // with.
    Backend().RunFrame();
    EXPECT_EQ(PresentsOfAFrame(), 0) << "the same list again";
    for (const auto& change : changes)
    {
        SCOPED_TRACE(change.what);
        change.change(m_Items.front());
        EXPECT_EQ(PresentsOfAFrame(), 1);
        EXPECT_EQ(PresentsOfAFrame(), 0);
        // The frame just run presented nothing, yet the count still describes the last drawn
        // picture: 1 item up to the last row, then 2.
        EXPECT_EQ(Backend().DrawnItems(), static_cast<int>(m_Items.size()))
            << "the last picture drawn is kept";
    }
}

TEST_F(SdlPresentTest, AWindowChangePresentsTheSamePictureAgain)
{
    Backend().RunFrame();
    ASSERT_EQ(PresentsOfAFrame(), 0);
    // Losing the focus is one of the window changes after which the window is drawn again.
    Backend().PostMouse(engine::PointerPhase::Cancel, {});
    // The items are the same as before, so this present can come only from the window change, and
    // it happens once.
    EXPECT_EQ(PresentsOfAFrame(), 1);
    EXPECT_EQ(PresentsOfAFrame(), 0);
}

TEST_F(SdlPresentTest, StartUpEndsOnceThereIsAPictureAndNothingLoads)
{
    const testing_support::TempContentFolder content("sdl-start");
    ASSERT_TRUE(content.Start(R"("Note": { "file": "note.txt", "type": "Text" })"));
    content.WriteFile("note.txt", "hello");
    // The fixture's first frame ran before the items came.
    EXPECT_FALSE(Backend().StartUpDone());

    // Keeps the handles beyond the frame that asked for them, so the result of the load can be
    // checked at the end.
    std::vector<engine::ContentHandle<engine::TextAsset>> loads;
    m_DuringFrame = [&loads]
    { loads.push_back(engine::ContentSystem::LoadAsync<engine::TextAsset>("Note")); };
    Backend().RunFrame();
    EXPECT_FALSE(Backend().StartUpDone()) << "a load is pending";
    // Without this each further frame would start another load.
    m_DuringFrame = nullptr;
    // Empties the picture but keeps a copy to put back, so the next frame lacks only something to
    // show.
    const std::vector<DrawItem> items = std::exchange(m_Items, {});
    Backend().RunFrame();
    EXPECT_FALSE(Backend().StartUpDone()) << "nothing to show yet";
    m_Items = items;
    // The game loads into play a step a frame: those frames are start-up frames too.
    engine::Application::SetLoading(true);
    Backend().RunFrame();
    EXPECT_FALSE(Backend().StartUpDone()) << "the game is still loading";
    engine::Application::SetLoading(false);
    // The first frame with items in the list, no load pending and the loading flag off, so
    // start-up ends here.
    Backend().RunFrame();
    EXPECT_TRUE(Backend().StartUpDone());
    EXPECT_TRUE(loads.front().Succeeded());
}

TEST_F(SdlPresentTest, StartUpEndsAfterItsLastFrameEvenIfNothingShows)
{
    m_Items.clear();
    // The fixture has already run one frame. If the limit were 10, these 8 would make 9, still
    // start-up, and the single frame after them would be the tenth, which ends it.
    const int frames = static_cast<int>(engine::SdlBackend::MaxStartUpFrames) - 2;
    EXPECT_EQ(Backend().RunFrames(frames), frames);
    EXPECT_FALSE(Backend().StartUpDone());
    Backend().RunFrame();
    EXPECT_TRUE(Backend().StartUpDone());
}

class RecordingSink final : public engine::IInputSink
{
public:
    void OnPointer(const engine::PointerSample& sample) override { samples.push_back(sample); }
    std::vector<engine::PointerSample> samples;
};

class SdlPacedTest : public SdlPresentTest
{
protected:
    // The fixture calls this from SetUp, when the object is fully built, so the override takes
    // effect. Only pacing changes; the fixed frame time stays.
    engine::SdlBackendOptions Options() const override
    {
        engine::SdlBackendOptions options = SdlPresentTest::Options();
        options.paced = true;
        return options;
    }
};

TEST_F(SdlPacedTest, EventsThatComeWhileAFrameWaitsReachTheNextFrame)
{
    Backend().RunFrame();
    // Start-up frames are not paced, so without this the test would pass through no wait at all.
    ASSERT_TRUE(Backend().StartUpDone()) << "frames are paced from here";
    RecordingSink sink;
    Backend().SetInputSink(&sink);
    // Queued after the frame took its events, so the wait for the next frame takes it.
    m_DuringFrame = [this]
    {
        Backend().PostMouse(engine::PointerPhase::Down, {100, 200});
        m_DuringFrame = nullptr;
    };
    Backend().RunFrame();
    EXPECT_TRUE(sink.samples.empty());
    Backend().RunFrame();
    // Exactly one sample: the event taken during the wait is neither lost nor delivered twice.
    ASSERT_EQ(sink.samples.size(), 1u);
    EXPECT_EQ(sink.samples[0].phase, engine::PointerPhase::Down);
    EXPECT_NEAR(sink.samples[0].position.x, 100.0f, 1.0f);
    EXPECT_NEAR(sink.samples[0].position.y, 200.0f, 1.0f);
    Backend().SetInputSink(nullptr);
}

} // namespace
} // namespace sdl_test
