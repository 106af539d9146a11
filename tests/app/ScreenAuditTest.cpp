#include "app/HubFixture.h"
#include "app/ScreenTour.h"

#include "engine/backend/sdl/SdlFontCache.h"
#include "engine/backend/sdl/SdlTextMeasurer.h"
#include "engine/ui/TextLayout.h"
#include "support/ScreenAudit.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace hub_test
{
namespace
{

struct ScreenSize
{
    int width;
    int height;
};

// Every screen the tour shows, and the hub with each page a new player can open (the trials page
// stays locked until its level).
constexpr std::size_t ScreensShown = 34 + 4;

// A new player's tour of every screen, each screen checked as the player meets it, on a phone's
// screen and on the reference one. Texts are measured with the font the window draws them in.
class ScreenAuditTest : public HubFixture, public ::testing::WithParamInterface<ScreenSize>
{
public:
    ScreenAuditTest() : HubFixture(true) {}

protected:
    void BeforeBoot() override
    {
        App().Backend().SetScreenSize(GetParam().width, GetParam().height);
        m_Fonts = std::make_unique<engine::SdlFontCache>();
        m_Measurer = std::make_unique<engine::SdlTextMeasurer>(*m_Fonts);
        engine::TextLayout::SetMeasurer(m_Measurer.get());
    }
    void TearDown() override
    {
        HubFixture::TearDown();
        engine::TextLayout::SetMeasurer(nullptr);
        m_Measurer.reset();
        m_Fonts.reset();
    }

private:
    std::unique_ptr<engine::SdlFontCache> m_Fonts;
    std::unique_ptr<engine::SdlTextMeasurer> m_Measurer;
};

TEST_P(ScreenAuditTest, EveryScreenOfTheTourCanBeTappedAndRead)
{
    App().Backend().SetFrameTime(tour::FastForwardFrame);
    tour::ScreenTour tour(App());
    testing_support::ScreenAudit audit;
    std::set<std::string> audited;
    tour.OnShown(
        [&](std::string_view screen, const engine::GameObject& root)
        {
            audited.insert(std::string(screen));
            audit.Check(screen, root);
        });
    tour.Run();

    std::string faults;
    for (const std::string& fault : tour.Faults())
        faults += "tour: " + fault + "\n";
    for (const std::string& fault : audit.Faults())
        faults += fault + "\n";
    EXPECT_EQ(audited.size(), ScreensShown);
    EXPECT_GT(audit.TapTargets(), 200);
    EXPECT_GT(audit.Texts(), 200);
    EXPECT_TRUE(faults.empty()) << audit.Faults().size() << " faults on " << audited.size() << " screens:\n"
                                << faults;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenAuditTest,
                         ::testing::Values(ScreenSize{540, 960}, ScreenSize{1080, 1920}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
} // namespace hub_test
