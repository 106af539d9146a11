// The mining screen checks its required services once where it takes its view: a miss is one
// error naming what is missing, and the screen does not start (it wires nothing, follows
// nothing and closes again when opened). With everything, Dispose leaves none of its handlers
// behind. The verdicts are PanelServicesTable's.
#include "MinePanelFixture.h"

#include "core/injection/Context.h"
#include "player/UserMgr.h"
#include "support/PanelServicesTable.h"
#include "tables/TableManager.h"

#include <gtest/gtest.h>

#include <cstdint>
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
    testing_support::PanelServiceCase Case()
    {
        testing_support::PanelServiceCase screen{
            "MinePanel", {"DiggerMgr", "TableManager", "UserMgr"}, {}, {}};
        DiggerMgr* digger = &Digger();
        UserMgr* user = &User();
        screen.handlers = [digger, user]
        {
            return player_test::HandlerCounts({
                {"board", [digger] { return digger->RefreshAllMapEvent.Count(); }},
                {"cells", [digger] { return digger->RefreshCubeDataEvent.Count(); }},
                {"stone", [digger] { return digger->OnChangeMineUI.Count(); }},
                {"scroll", [digger] { return digger->MoveAnimAction.Count(); }},
                {"rewards", [digger] { return digger->OnAddRewardEvent.Count(); }},
                {"coins", [user] { return user->OnShowCoinChangeEvent.Count(); }},
                {"level", [user] { return user->OnUserLvChangeEvent.Count(); }},
            });
        };
        // A tap on a cell, a reward report and a scroll reach a screen that did not start: no dig,
        // no stone, no shift.
        screen.alsoInert = [this](const testing_support::OpenedScreen&)
        {
            const double stone = Record().mineNetData;
            const std::int32_t moved = Record().curMoveCount;
            if (CubeItem* cell = Widget(0, 0)) m_Panel->OnMineClick(cell->cubeItemInfo);
            m_Panel->OnAddReward(0, 0, 1, 1, false);
            m_Panel->MoveAllMap(1);
            RunFrames(40);
            EXPECT_EQ(Record().mineNetData, stone);
            EXPECT_EQ(Record().curMoveCount, moved);
        };
        return screen;
    }

    Injection::ObjectRef Service(const std::string& name)
    {
        if (name == "DiggerMgr") return &Digger();
        if (name == "UserMgr") return &User();
        EXPECT_EQ(name, "TableManager");
        return &Tables();
    }

    // Opens the screen from the fixture's context without the missing services (closing the one
    // opened before); runs past its open.
    testing_support::PanelServiceHooks Hooks()
    {
        testing_support::PanelServiceHooks hooks;
        hooks.openWithout =
            [this](const testing_support::PanelServiceCase&, const std::vector<std::string>& missing)
        {
            ClosePanel();
            m_Contexts.push_back(std::make_unique<Injection::Context>(&Context()));
            Injection::Context& context = *m_Contexts.back();
            for (const std::string& name : missing)
                context.Uninstall(Service(name));
            auto screen = panels_test::OpenTemplateScreen<MinePanel, MinePanelView>(
                "MinePanel", context, std::make_shared<MinePanelParam>());
            m_View = screen.view;
            m_Panel = std::move(screen.panel);
            RunFrames(40);
            return testing_support::OpenedScreen{m_Panel.get(), m_View};
        };
        hooks.settle = [this] { RunFrames(40); };
        hooks.dispose = [this](const testing_support::OpenedScreen&) { ClosePanel(); };
        return hooks;
    }

    std::vector<std::unique_ptr<Injection::Context>> m_Contexts;
};

TEST_F(MinePanelServicesTest, MissingRequiredServicesAreLoggedOnceAndTheScreenDoesNotStart)
{
    testing_support::ExpectMissingServicesStopEveryScreen({Case()}, Hooks());
}

TEST_F(MinePanelServicesTest, WithAllServicesTheScreenStartsAndDisposeLeavesNoHandler)
{
    testing_support::ExpectEveryScreenStartsAndDisposeLeavesNoHandler({Case()}, Hooks());
}

} // namespace
} // namespace mining_test
