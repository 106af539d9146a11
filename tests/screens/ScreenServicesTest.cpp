// The screens check their required services once where they take their view: a miss is one
// error naming what is missing, and the screen does not start (it wires nothing, follows
// nothing and closes again when opened). With everything, Dispose leaves none of its handlers
// behind. One table covers the screens.
#include "app/HubFixture.h"
#include "support/PanelServicesTable.h"
#include "ui/panels/TemplateScreen.h"

#include "core/injection/Context.h"
#include "core/timer/Timer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "player/BlessingMgr.h"
#include "player/IllustratedBookMgr.h"
#include "player/ResearchMgr.h"
#include "player/SkillInfo.h"
#include "player/UnLockMgr.h"
#include "player/UserMgr.h"
#include "screens/blessing/BlessingPanel.h"
#include "screens/blessing/BlessingPanelParam.h"
#include "screens/blessing/BlessingPanelView.h"
#include "screens/equipment/EquipmentPanel.h"
#include "screens/equipment/EquipmentPanelParam.h"
#include "screens/equipment/EquipmentPanelView.h"
#include "screens/herochange/HeroChangePanel.h"
#include "screens/herochange/HeroChangePanelParam.h"
#include "screens/herochange/HeroChangePanelView.h"
#include "screens/illustratedbook/IllustratedBookPanel.h"
#include "screens/illustratedbook/IllustratedBookPanelParam.h"
#include "screens/illustratedbook/IllustratedBookPanelView.h"
#include "screens/iteminfo/EquipInfoPanel.h"
#include "screens/iteminfo/EquipInfoPanelParam.h"
#include "screens/iteminfo/EquipInfoPanelView.h"
#include "screens/relic/RelicBookPanel.h"
#include "screens/relic/RelicBookPanelView.h"
#include "screens/relic/RelicInfoPanel.h"
#include "screens/relic/RelicInfoPanelParam.h"
#include "screens/relic/RelicInfoPanelView.h"
#include "screens/research/ResearchPanel.h"
#include "screens/research/ResearchPanelParam.h"
#include "screens/research/ResearchPanelView.h"
#include "screens/setting/SettingPanel.h"
#include "screens/setting/SettingPanelParam.h"
#include "screens/setting/SettingPanelView.h"
#include "screens/traits/TraitsBookPanel.h"
#include "screens/traits/TraitsBookPanelView.h"
#include "screens/traits/TraitsGearPanel.h"
#include "screens/traits/TraitsGearPanelView.h"
#include "tables/TableManager.h"
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hub_test
{
namespace
{

// Screens builds the cases, Table passes them to the shared checks together with hooks, and those
// hooks come back here to open, settle and dispose a screen. OpenWithout gives each opened screen
// a context of its own, from which the missing services are removed. m_Made owns the opened
// screens until the dispose hook or TearDown releases them.
class ScreenServicesTest : public HubFixture
{
protected:
    // A screen made from its template as the panel manager makes one, from a given context.
    struct Made
    {
        // Owns the screen, while the view next to it is a plain pointer that is not freed from
        // here.
        std::unique_ptr<UIBasePanel> panel;
        UIViewBase* view = nullptr;
    };

    // One screen of the table, and how to make and open one.
    struct ScreenCase : testing_support::PanelServiceCase
    {
        // Takes the context as an argument, so the same case can be opened with all services or
        // with some removed.
        std::function<Made(Injection::Context&)> open;
    };

    // Hides the panel and view types behind a std::function, so that screens of different classes
    // fit into one vector. param is a function rather than a finished object: it runs at each
    // open, so a parameter that points into a service is made from the state of that moment.
    template <class TPanel, class TView>
    static ScreenCase Case(std::string name, std::vector<std::string> services,
                           std::function<std::shared_ptr<PanelParamBase>()> param)
    {
        ScreenCase c;
        c.services = std::move(services);
        // The lambda copies name here, before the move into c.name below. With the two steps
        // swapped it would capture a moved-from string and ask for the wrong template.
        c.open = [name, param](Injection::Context& context)
        {
            auto screen = panels_test::OpenTemplateScreen<TPanel, TView>(name, context, param());
            return Made{std::move(screen.panel), screen.view};
        };
        c.name = std::move(name);
        return c;
    }

    // A screen that follows none of its services: only its showing and its errors tell.
    static player_test::HandlerCounts NoHandlers() { return player_test::HandlerCounts({}); }

    // Shared by the two relic screens. The inner lambda keeps the service pointer and reads the
    // count anew at each call, so one HandlerCounts can tell the number before an open from the
    // number after a dispose.
    static player_test::HandlerCounts RelicHandlers()
    {
        UserMgr* user = Get<UserMgr>();
        return player_test::HandlerCounts(
            {{"relics", [user] { return user->OnRelicInfosChangeEvent.Count(); }}});
    }

    // The service names given here must be known to Service, which turns them back into objects
    // when a case is opened without them. The handlers of a case list the events whose handler
    // counts are compared, each under its own label so that a leftover can be traced to its event.
    static std::vector<ScreenCase> Screens()
    {
        ScreenCase equipment =
            Case<EquipmentPanel, EquipmentPanelView>("EquipmentPanel", {"UserMgr"},
                                                     []
                                                     {
                                                         auto param = std::make_shared<EquipmentPanelParam>();
                                                         param->OpenSlotId = 0;
                                                         return param;
                                                     });
        // Stored as a function and not as a result, so UserMgr is fetched when the counts are
        // asked for and not while the table is being built.
        equipment.handlers = []
        {
            UserMgr* user = Get<UserMgr>();
            return player_test::HandlerCounts({
                {"equipment", [user] { return user->OnEquipmentInfosChangeEvent.Count(); }},
                {"slots", [user] { return user->OnEquipmentSlotInfoChangeEvent.Count(); }},
            });
        };
        ScreenCase research = Case<ResearchPanel, ResearchPanelView>(
            "ResearchPanel", {"ResearchMgr", "UserMgr", "UnLockMgr", "Timer"},
            [] { return std::make_shared<ResearchPanelParam>(); });
        // The three counters belong to three different services. UnLockMgr is required as well but
        // has no counter, so a handler left on it would not show up here.
        research.handlers = []
        {
            UserMgr* user = Get<UserMgr>();
            ResearchMgr* researches = Get<ResearchMgr>();
            LumoFrameWork::Timer* timer = Get<LumoFrameWork::Timer>();
            return player_test::HandlerCounts({
                {"research", [researches] { return researches->OnChangedEvent.Count(); }},
                {"stones", [user] { return user->OnMineStoneChangeEvent.Count(); }},
                {"tick", [timer] { return timer->OneSecondTickIgnorePauseListener.Count(); }},
            });
        };
        ScreenCase heroes = Case<HeroChangePanel, HeroChangePanelView>(
            "HeroChangePanel", {"UserMgr"}, [] { return std::make_shared<HeroChangePanelParam>(); });
        // All three events belong to UserMgr, the one service this case names, but they are
        // counted apart: a screen that lets go of two and keeps the third is still caught.
        heroes.handlers = []
        {
            UserMgr* user = Get<UserMgr>();
            return player_test::HandlerCounts({
                {"heroes", [user] { return user->OnHeroInfoChangeEvent.Count(); }},
                {"hero ad", [user] { return user->OnHeroSystemAdChangeEvent.Count(); }},
                {"crystals", [user] { return user->OnCrystalChangeEvent.Count(); }},
            });
        };
        ScreenCase relicGroup =
            Case<RelicInfoPanel, RelicInfoPanelView>("RelicInfoPanel", {"UserMgr"},
                                                     []
                                                     {
                                                         auto param = std::make_shared<RelicInfoPanelParam>();
                                                         param->SlotId = 0;
                                                         return param;
                                                     });
        relicGroup.handlers = RelicHandlers;
        // Opened with the bare base parameter, as are the two traits screens further down, since
        // these cases have no values to pass.
        ScreenCase relicBook = Case<RelicBookPanel, RelicBookPanelView>(
            "RelicBookPanel", {"UserMgr"}, [] { return std::make_shared<PanelParamBase>(); });
        relicBook.handlers = RelicHandlers;
        ScreenCase blessing = Case<BlessingPanel, BlessingPanelView>(
            "BlessingPanel", {"BlessingMgr"}, [] { return std::make_shared<BlessingPanelParam>(); });
        blessing.handlers = []
        {
            BlessingMgr* blessings = Get<BlessingMgr>();
            return player_test::HandlerCounts({
                {"blessings", [blessings] { return blessings->OnChangeEvent.Count(); }},
                {"ads", [blessings] { return blessings->OnTotalAdChangeEvent.Count(); }},
            });
        };
        ScreenCase book = Case<IllustratedBookPanel, IllustratedBookPanelView>(
            "IllustratedBookPanel", {"IllustratedBookMgr"},
            [] { return std::make_shared<IllustratedBookPanelParam>(); });
        book.handlers = NoHandlers;
        ScreenCase itemInfo =
            Case<EquipInfoPanel, EquipInfoPanelView>("EquipInfoPanel", {"UserMgr"},
                                                     []
                                                     {
                                                         auto param = std::make_shared<EquipInfoPanelParam>();
                                                         // Info is a plain pointer to an entry that UserMgr
                                                         // owns, so the entry has to outlive the screen. The
                                                         // entry comes from the game's own UserMgr and not
                                                         // from the screen's context, so the parameter can be
                                                         // built even when the case removes UserMgr from that
                                                         // context. If there is no such entry, at throws.
                                                         param->Info =
                                                             Get<UserMgr>()->AllSkillInfos.at(0).get();
                                                         return param;
                                                     });
        itemInfo.handlers = NoHandlers;
        ScreenCase setting = Case<SettingPanel, SettingPanelView>(
            "SettingPanel", {"UserMgr"}, [] { return std::make_shared<SettingPanelParam>(); });
        setting.handlers = []
        {
            UserMgr* user = Get<UserMgr>();
            return player_test::HandlerCounts(
                {{"settings", [user] { return user->OnSettingChangeEvent.Count(); }}});
        };
        ScreenCase traitBook =
            Case<TraitsBookPanel, TraitsBookPanelView>("TraitsBookPanel", {"UserMgr", "TableManager"},
                                                       [] { return std::make_shared<PanelParamBase>(); });
        // With no handlers to count, this case still checks both of its required services, UserMgr
        // and TableManager, through the missing-service test.
        traitBook.handlers = NoHandlers;
        ScreenCase traitSets = Case<TraitsGearPanel, TraitsGearPanelView>(
            "TraitsGearPanel", {"UserMgr"}, [] { return std::make_shared<PanelParamBase>(); });
        traitSets.handlers = NoHandlers;
        return {equipment, research, heroes,  relicGroup, relicBook, blessing,
                book,      itemInfo, setting, traitBook,  traitSets};
    }

    // The game's service of that name.
    static Injection::ObjectRef Service(const std::string& name)
    {
        // The object returned is what OpenWithout passes to Uninstall. A name that is not listed
        // falls through to UserMgr, so a new service in the table needs its own line here, or its
        // case would remove UserMgr instead.
        if (name == "ResearchMgr") return Get<ResearchMgr>();
        if (name == "UnLockMgr") return Get<UnLockMgr>();
        if (name == "Timer") return Get<LumoFrameWork::Timer>();
        if (name == "BlessingMgr") return Get<BlessingMgr>();
        if (name == "IllustratedBookMgr") return Get<IllustratedBookMgr>();
        if (name == "TableManager") return Get<TableManager>();
        return Get<UserMgr>();
    }

    // Disposes and frees the screens that are still open before the base class ends the game,
    // while the services they follow still exist. Screens closed through the dispose hook have
    // already left m_Made, so they are not disposed a second time.
    void TearDown() override
    {
        for (Made& made : m_Made)
            made.panel->Dispose();
        m_Made.clear();
        HubFixture::TearDown();
    }

    // Opens the screen from the game's context without the missing services; runs past its open.
    Made& OpenWithout(const ScreenCase& screen, const std::vector<std::string>& missing)
    {
        // Each open builds a new context from the game's own and uninstalls only from that one, so
        // a service removed for one case is there again for the next. It is kept in m_Contexts
        // because the screen may use it after this call, and the unique_ptr keeps its address
        // fixed while the vector grows.
        m_Contexts.push_back(std::make_unique<Injection::Context>(Context()));
        Injection::Context& context = *m_Contexts.back();
        for (const std::string& name : missing)
            context.Uninstall(Service(name));
        // Stored before the frames run, so TearDown can dispose the screen even if a later step
        // fails. The reference returned below points into this vector and holds only until the
        // next open or erase.
        m_Made.push_back(screen.open(context));
        RunFrames(40);
        return m_Made.back();
    }

    // The table's cases, opened from the game's context without the missing services.
    std::vector<testing_support::PanelServiceCase> Table(testing_support::PanelServiceHooks& hooks)
    {
        const std::vector<ScreenCase> screens = Screens();
        // The hook is called after Table has returned, so it holds its own copy of the cases. It
        // also captures the fixture, so it must not be used once the test has ended.
        hooks.openWithout = [this, screens](const testing_support::PanelServiceCase& screen,
                                            const std::vector<std::string>& missing)
        {
            // The shared checks know only the base part of a case, so the full one with its open
            // function is found again by name. Names must be unique, because the first match wins,
            // and the case passed in must come from this table, because the result is used without
            // a check.
            const auto found = std::find_if(screens.begin(), screens.end(),
                                            [&screen](const ScreenCase& c) { return c.name == screen.name; });
            const Made& made = OpenWithout(*found, missing);
            // Copies the two pointers out at once, so the caller does not depend on the place of
            // the entry in m_Made, which moves as more screens are opened.
            return testing_support::OpenedScreen{made.panel.get(), made.view};
        };
        hooks.settle = [this] { RunFrames(40); };
        hooks.dispose = [this](const testing_support::OpenedScreen& opened)
        {
            opened.panel->Dispose();
            // Erasing the entry also destroys the panel, so the pointer in opened is no longer
            // valid once this hook returns.
            std::erase_if(m_Made, [&opened](const Made& made) { return made.panel.get() == opened.panel; });
        };
        // Building the base type from ScreenCase objects drops their open function, which is why
        // the hook above keeps the full list.
        return {screens.begin(), screens.end()};
    }

    // Declared before m_Made, so it is destroyed after it: a context outlives the screens made
    // from it.
    std::vector<std::unique_ptr<Injection::Context>> m_Contexts;
    std::vector<Made> m_Made;
};

TEST_F(ScreenServicesTest, MissingRequiredServicesAreLoggedOnceAndTheScreenDoesNotStart)
{
    testing_support::PanelServiceHooks hooks;
    // Table has to run before the check, since it fills the hooks as well as returning the cases.
    const std::vector<testing_support::PanelServiceCase> table = Table(hooks);
    testing_support::ExpectMissingServicesStopEveryScreen(table, hooks);
}

TEST_F(ScreenServicesTest, WithAllServicesTheScreenStartsAndDisposeLeavesNoHandler)
{
    testing_support::PanelServiceHooks hooks;
    const std::vector<testing_support::PanelServiceCase> table = Table(hooks);
    testing_support::ExpectEveryScreenStartsAndDisposeLeavesNoHandler(table, hooks);
}

} // namespace
} // namespace hub_test
