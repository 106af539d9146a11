// The mining screen checks its required services once where it takes its view: a miss is one
// error naming what is missing, and the screen does not start (it wires nothing, follows
// nothing and closes again when opened). With everything, Dispose leaves none of its handlers
// behind.
#include "MinePanelFixture.h"

#include "core/injection/Context.h"
#include "engine/ui/Canvas.h"
#include "player/ServiceChecks.h"
#include "player/UserMgr.h"
#include "support/LogCapture.h"
#include "support/SignalTestPeer.h"
#include "tables/TableManager.h"
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace mining_test
{
namespace
{

class MinePanelServicesTest : public MinePanelFixture
{
protected:
    static inline const std::vector<std::string> Services = {"DiggerMgr", "TableManager", "UserMgr"};

    player_test::HandlerCounts Handlers()
    {
        DiggerMgr* digger = &Digger();
        UserMgr* user = &User();
        return player_test::HandlerCounts({
            {"board", [digger] { return digger->RefreshAllMapEvent.Count(); }},
            {"cells", [digger] { return digger->RefreshCubeDataEvent.Count(); }},
            {"stone", [digger] { return digger->OnChangeMineUI.Count(); }},
            {"scroll", [digger] { return digger->MoveAnimAction.Count(); }},
            {"rewards", [digger] { return digger->OnAddRewardEvent.Count(); }},
            {"coins", [user] { return user->OnShowCoinChangeEvent.Count(); }},
            {"level", [user] { return user->OnUserLvChangeEvent.Count(); }},
        });
    }

    Injection::ObjectRef Service(const std::string& name)
    {
        if (name == "DiggerMgr") return &Digger();
        if (name == "UserMgr") return &User();
        EXPECT_EQ(name, "TableManager");
        return &Tables();
    }

    // Opens the screen from the fixture's context without the missing services; runs past its
    // open. The errors naming the screen are kept.
    std::vector<std::string> OpenWithout(const std::vector<std::string>& missing)
    {
        m_Contexts.push_back(std::make_unique<Injection::Context>(&Context()));
        Injection::Context& context = *m_Contexts.back();
        for (const std::string& name : missing)
            context.Uninstall(Service(name));
        testing_support::LogCapture log;
        auto screen = panels_test::OpenTemplateScreen<MinePanel, MinePanelView>(
            "MinePanel", context, std::make_shared<MinePanelParam>());
        m_View = screen.view;
        m_Panel = std::move(screen.panel);
        RunFrames(40);
        std::vector<std::string> errors;
        for (const std::string& line : log.Errors())
            if (line.find("MinePanel:") != std::string::npos) errors.push_back(line);
        return errors;
    }

    bool Visible() const { return m_View->Canvas != nullptr && m_View->Canvas->Enabled(); }

    std::vector<std::unique_ptr<Injection::Context>> m_Contexts;
};

// Opened without one of its services, the screen says so in one error naming what is missing (and
// nothing it has), puts no handler anywhere, closes again; its buttons, taps and the mining
// manager's reports do nothing.
TEST_F(MinePanelServicesTest, MissingRequiredServicesAreLoggedOnceAndTheScreenDoesNotStart)
{
    std::vector<std::vector<std::string>> misses;
    for (const std::string& name : Services)
        misses.push_back({name});
    misses.push_back(Services);
    for (const std::vector<std::string>& missing : misses)
    {
        SCOPED_TRACE("without " + missing.front() + (missing.size() > 1 ? " and the rest" : ""));
        const player_test::HandlerCounts handlers = Handlers();
        const std::vector<std::string> errors = OpenWithout(missing);
        ASSERT_NE(m_View, nullptr);
        ASSERT_EQ(errors.size(), 1u);
        for (const std::string& name : Services)
        {
            const bool isMissing = std::find(missing.begin(), missing.end(), name) != missing.end();
            EXPECT_EQ(errors[0].find(name) != std::string::npos, isMissing) << errors[0] << " / " << name;
        }
        EXPECT_TRUE(handlers.Moved(0));
        EXPECT_FALSE(Visible()) << "the screen stays open";

        const double stone = Record().mineNetData;
        testing_support::LogCapture later;
        for (UIButton* button : m_View->GetGameObject()->GetComponentsInChildren<UIButton>(true))
            engine::SignalTestPeer::Raise(button->OnClickNotify, button);
        if (CubeItem* cell = Widget(0, 0)) m_Panel->OnMineClick(cell->cubeItemInfo);
        m_Panel->OnAddReward(0, 0, 1, 1, false);
        m_Panel->MoveAllMap(1);
        RunFrames(40);
        EXPECT_EQ(later.ErrorCount(), 0u);
        EXPECT_FALSE(Visible());
        EXPECT_EQ(Record().mineNetData, stone);
        ClosePanel();
    }
}

// Opened with everything, the screen shows and follows its services; Dispose takes back every
// handler it put on them.
TEST_F(MinePanelServicesTest, WithAllServicesTheScreenStartsAndDisposeLeavesNoHandler)
{
    const player_test::HandlerCounts handlers = Handlers();
    const std::vector<std::string> errors = OpenWithout({});
    ASSERT_NE(m_View, nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(Visible());
    EXPECT_TRUE(handlers.Grown());
    ClosePanel();
    EXPECT_TRUE(handlers.Moved(0));
}

} // namespace
} // namespace mining_test
