/*
 * Walks the hub and its screens as a new player would and records what could not be opened, closed
 * or followed. Run goes through the pages, the side buttons and then the screens opened by class
 * only. Each visit ends in VisitCore, which tries the hub's button, falls back to the class, hands
 * the shown view to the callback and taps the close button. A running guide and screens the game
 * opened itself are dealt with first, as they would take the taps. Problems go into a list and are
 * not thrown, so one stuck screen does not end the round.
 */
#include "app/ScreenTour.h"

#include "battle/dungeonpanels/ChapterInfoPanel.h"
#include "battle/dungeonpanels/ChapterInfoPanelParam.h"
#include "battle/dungeonpanels/ChapterResultPanel.h"
#include "battle/dungeonpanels/ChapterResultPanelParam.h"
#include "battle/dungeonpanels/FailPanel.h"
#include "battle/dungeonpanels/FailPanelParam.h"
#include "battle/dungeonpanels/SpecialChapterInfoPanel.h"
#include "battle/dungeonpanels/SpecialChapterInfoPanelParam.h"
#include "battle/dungeonpanels/SpecialChapterResultPanel.h"
#include "battle/dungeonpanels/SpecialChapterResultPanelParam.h"
#include "battle/dungeons/TraitsInstanceChapterInfo.h"
#include "core/injection/Context.h"
#include "core/world/GameEntry.h"
#include "core/world/GameWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/EventSystem.h"
#include "hub/HubSideButtons.h"
#include "hub/MainPanel.h"
#include "hub/MainPanelView.h"
#include "liveops/dailytask/DailyTaskPanel.h"
#include "liveops/dailytask/DailyTaskPanelParam.h"
#include "liveops/diary/MagicBookPanel.h"
#include "liveops/flywelfare/FlyWelfareInfo.h"
#include "liveops/flywelfare/FlyWelfareMgr.h"
#include "liveops/diary/MagicBookParam.h"
#include "liveops/gift/FirstChargePanel.h"
#include "liveops/gift/FirstChargePanelParam.h"
#include "liveops/gift/MonthlyPanel.h"
#include "liveops/gift/MonthlyPanelParam.h"
#include "liveops/gift/PopGiftPanel.h"
#include "liveops/gift/PopGiftPanelParam.h"
#include "liveops/lottery/RewardPanel.h"
#include "liveops/lottery/RewardPanelParam.h"
#include "liveops/lottery/ShopProbabilityPanel.h"
#include "liveops/lottery/ShopProbabilityPanelParam.h"
#include "liveops/luckdraw/LuckyDrawPanel.h"
#include "liveops/luckdraw/LuckyDrawPanelParam.h"
#include "liveops/pass/PassPanel.h"
#include "liveops/pass/PassPanelParam.h"
#include "liveops/placement/ExtraPanel.h"
#include "liveops/placement/ExtraPanelParam.h"
#include "liveops/placement/PlacementPanel.h"
#include "liveops/placement/PlacementPanelParam.h"
#include "liveops/sign/SignPanel.h"
#include "liveops/sign/SignPanelParam.h"
#include "mining/MinePanel.h"
#include "mining/MinePanelParam.h"
#include "platform/AdsConfirmPanel.h"
#include "platform/AdsConfirmPanelParam.h"
#include "player/ChapterInfo.h"
#include "player/EquipBaseInfo.h"
#include "player/EquipmentSlotInfo.h"
#include "player/RelicInfo.h"
#include "player/RelicItemInfo.h"
#include "player/UserMgr.h"
#include "screens/blessing/BlessingPanel.h"
#include "screens/blessing/BlessingPanelParam.h"
#include "screens/equipment/EquipmentPanel.h"
#include "screens/equipment/EquipmentPanelParam.h"
#include "screens/herochange/HeroChangePanel.h"
#include "screens/herochange/HeroChangePanelParam.h"
#include "screens/illustratedbook/IllustratedBookPanel.h"
#include "screens/illustratedbook/IllustratedBookPanelParam.h"
#include "screens/iteminfo/EquipInfoPanel.h"
#include "screens/iteminfo/EquipInfoPanelParam.h"
#include "screens/relic/RelicBookPanel.h"
#include "screens/relic/RelicBookPanelParam.h"
#include "screens/relic/RelicInfoPanel.h"
#include "screens/relic/RelicInfoPanelParam.h"
#include "screens/relic/RelicItemInfoPanel.h"
#include "screens/relic/RelicItemInfoPanelParam.h"
#include "screens/research/ResearchPanel.h"
#include "screens/research/ResearchPanelParam.h"
#include "screens/rewards/CommonRewardPanel.h"
#include "screens/rewards/CommonRewardPanelParam.h"
#include "screens/setting/SettingPanel.h"
#include "screens/setting/SettingPanelParam.h"
#include "screens/traits/TraitsBookPanel.h"
#include "screens/traits/TraitsBookPanelParam.h"
#include "screens/traits/TraitsGearPanel.h"
#include "screens/traits/TraitsGearPanelParam.h"
#include "support/HeadlessApp.h"
#include "support/ScreenPoint.h"
#include "ui/dialogs/LanguagePanel.h"
#include "ui/dialogs/LanguagePanelParam.h"
#include "ui/dialogs/MessagePanel.h"
#include "ui/dialogs/MessagePanelParam.h"
#include "tables/rows/GuideCommandTable.h"
#include "tables/rows/GuideTable.h"
#include "ui/guide/GuideCommandItem.h"
#include "ui/guide/GuideGroupInfo.h"
#include "ui/guide/GuideMgr.h"
#include "ui/panels/UIManager.h"
#include "ui/panels/UIViewBase.h"
#include "ui/widgets/buttons/UIButton.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <utility>

namespace tour
{
namespace
{

// Frames after a tap: the tap itself, the button's cooldown and its scale pop.
constexpr int TapFrames = 12;
// Frames a screen may take to open or close (its scale animation on the game clock).
constexpr int ScreenFrames = 120;
// Frames a tapped button may take to show its screen; a locked one shows a tip instead.
constexpr int TapOpenFrames = 30;
// Frames a shown screen stays up before it is closed: its refresh runs.
constexpr int ShownFrames = 8;
// Taps on a screen's close button before it counts as stuck.
constexpr int CloseTaps = 3;
// Frames a guide step may take to show over its target (the overlay's hole closing onto it, the
// loading screen lifting), and then to move on after the tap.
constexpr int GuideFrames = 600;
// Guide steps followed on one round at most: a group that never ends stops the round.
constexpr int MaxGuideSteps = 40;
// The buttons that close the screens the game opens by itself.
constexpr const char* CloseButtons[] = {"CloseBtn", "CloseButton", "SubmitBtn", "Quit"};
// A frame at the screen's own rate, for the taps a player makes on the tutorial.
constexpr float PlayerFrame = 1.0f / 60.0f;
// Game-seconds a player plays between two looks for a guide step.
constexpr double PlayChunk = 10.0;
// The gems' reward row.
constexpr int GemsRewardId = 1006;

// The order is the page index: VisitPages compares it with the index of the pressed button and
// with MainPanelView's page constants, so a page moved in the hub has to move here too.
constexpr const char* BottomButtons[] = {"HeroBtn", "PartnerBtn", "ChapterBtn", "LearnBtn", "ShopBtn"};
// A name serves twice, as the tab's content part and, with Btn added, as its button: RelicTab and
// RelicTabBtn. The first entry is the tab the page is left on.
constexpr const char* HeroTabs[] = {"FactorTab", "SkillTab", "RelicTab", "SpTab", "TraitTab"};
constexpr const char* ShopTabs[] = {"DrawTab", "GemTab", "DailyGiftTab", "GiftPackTab"};

// Paths start at the hub view and end in a slash, so that a part's name is simply appended.
// SettingBtn names a part itself and has no slash.
const std::string MenuButtons = "Panel/Bottom/ScrollViewMemuBtnGroup/";
const std::string HeroTabContent = "Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Content/";
const std::string HeroTabButtons = "Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Tabs/Btns/";
const std::string ShopTabContent = "Panel/Bottom/MenuContent/ShopMenu/Page/Slider/Content/";
const std::string ShopTabButtons = "Panel/Bottom/MenuContent/ShopMenu/Page/Slider/Tabs/Btns/";
const std::string LearnPage = "Panel/Bottom/MenuContent/LearnMenu/Page/Panel/";
const std::string LeftTop = "Panel/Top/LeftTop/";
const std::string LeftColumn = "Panel/Top/LeftTop/VerticalContent/";
const std::string RightColumn = "Panel/RightTop/VerticalContent/";
const std::string SettingBtn = "Panel/Top/SettingBtn";

// Null until the entry and its world exist. The helpers below pass that null on instead of
// following it, so a caller has only their result to test.
Injection::Context* Context()
{
    LumoFrameWork::GameEntry* entry = LumoFrameWork::GameEntry::Instance();
    return entry != nullptr && entry->GameWorld() != nullptr ? entry->GameWorld()->Context() : nullptr;
}
template <class T> T* Get()
{
    Injection::Context* context = Context();
    return context != nullptr ? context->Get<T>() : nullptr;
}
LumoFrameWork::UIManager* UI()
{
    return Get<LumoFrameWork::UIManager>();
}
MainPanel* Hub()
{
    return UI() != nullptr ? UI()->GetPanel<MainPanel>() : nullptr;
}
MainPanelView* HubView()
{
    return Hub() != nullptr ? Hub()->View() : nullptr;
}

// Does not ask whether the part is shown; TapHub does that.
engine::GameObject* HubPart(std::string_view path)
{
    MainPanelView* view = HubView();
    engine::Transform* part = view != nullptr ? view->Find(path) : nullptr;
    return part != nullptr ? part->GetGameObject() : nullptr;
}

// The first shown part of that name under root, depth first.
engine::GameObject* FindShown(engine::Transform* root, std::string_view name)
{
    // An inactive part ends the search of its whole branch, since nothing below it can be active
    // in the hierarchy. Of several buttons with one name, the first visible one is found.
    if (root == nullptr || !root->GetGameObject()->ActiveInHierarchy()) return nullptr;
    if (root->GetGameObject()->Name() == name) return root->GetGameObject();
    for (std::size_t i = 0; i < root->ChildCount(); ++i)
        if (engine::GameObject* found = FindShown(root->GetChild(i), name)) return found;
    return nullptr;
}

// A null panel counts as closed, so a poll may start before the panel has been built.
bool IsOpen(UIBasePanel* panel)
{
    return panel != nullptr && UI() != nullptr && UI()->IsOpen(panel);
}

// Cached and OpenByClass turn a panel class into two plain function pointers. Visit hands them to
// VisitCore, which can then treat the panels alike without being a template.
template <class T> UIBasePanel* Cached()
{
    return UI() != nullptr ? UI()->GetPanel<T>() : nullptr;
}
template <class T> void OpenByClass(const std::shared_ptr<PanelParamBase>& param)
{
    if (UI() != nullptr) UI()->OpenPanel<T>(param);
}

} // namespace

ScreenTour::ScreenTour(testing_support::HeadlessApp& app) : m_App(app)
{
    // Connects the backend's taps to the game's event system, so it has to be done before the
    // first tap.
    m_App.Backend().SetInputSink(&engine::EventSystem::Input());
}

// A part without a rect transform gives false and leaves x and y untouched. The two halves ask for
// the middle of its rectangle.
bool ScreenTour::ScreenCentre(const engine::GameObject& part, float& x, float& y)
{
    if (part.GetRectTransform() == nullptr) return false;
    const engine::Vector2 at = testing_support::ScreenPoint(part, 0.5f, 0.5f);
    x = at.x;
    y = at.y;
    return true;
}

// A part with no place on the screen is passed over without running a frame. Otherwise the frames
// after the tap let the button's cooldown end before the next tap comes.
void ScreenTour::Tap(const engine::GameObject& part)
{
    float x = 0.0f;
    float y = 0.0f;
    if (!ScreenCentre(part, x, y)) return;
    m_App.Backend().Tap(x, y);
    m_App.RunFrames(TapFrames);
}

// False means that no tap was sent: the path is empty, or the part is missing or hidden. The page
// visits pass an empty path on purpose when their page is not shown, which makes VisitCore open
// the screen by class. True does not say that the button reacted.
bool ScreenTour::TapHub(std::string_view path)
{
    engine::GameObject* part = path.empty() ? nullptr : HubPart(path);
    if (part == nullptr || !part->ActiveInHierarchy()) return false;
    Tap(*part);
    return true;
}

// The list is kept from round to round, so each entry carries its round: a second Run can add
// "SignPanel: did not open (round 2)".
void ScreenTour::Fault(std::string_view name, std::string_view what)
{
    m_Faults.push_back(std::string(name) + ": " + std::string(what) + " (round " + std::to_string(m_Rounds) +
                       ")");
}

// The taps lead from the hub to the screen, in order, and are empty for a screen to be opened by
// class. The close button's name is looked for inside the screen's own view.
template <class T>
void ScreenTour::Visit(std::string_view name, std::vector<std::string> taps, Param param,
                       std::string_view closeName)
{
    VisitCore(name, taps, param, closeName, &Cached<T>, &OpenByClass<T>);
}

// A name goes into m_ByTap or m_ByClass as soon as the screen has opened, but into m_Visited only
// once its own button has closed it. A screen that stays open is cleared by force, so that the
// next visit does not tap on top of it.
void ScreenTour::VisitCore(std::string_view name, const std::vector<std::string>& taps, const Param& param,
                           std::string_view closeName, UIBasePanel* (*cached)(), void (*open)(const Param&))
{
    // A guide that began since the last screen (an unlock on the way) is followed first, and a
    // screen the game opened by itself meanwhile (a lost battle's) is closed, as a player does.
    FollowGuide();
    // Comes after the guide, so that a screen opened by the last guide step is closed here too.
    CloseGameScreens();
    // Asks for the panel on each poll, because it may not exist until the tap or the call below
    // has built it.
    const auto opened = [cached] { return IsOpen(cached()); };
    bool byTap = false;
    if (!taps.empty())
    {
        // The chain stops at the first part that cannot be tapped, since the later ones depend on
        // it.
        bool tapped = true;
        for (const std::string& path : taps)
            if (!(tapped = TapHub(path))) break;
        // A tap gets 30 frames, against 120 for opening by class: a locked button never shows its
        // screen, and the fallback follows anyway.
        byTap = tapped && m_App.RunUntil(opened, TapOpenFrames);
    }
    if (!byTap)
    {
        // A step that began on the way took the tap; the game opens no screen over a shown step.
        FollowGuide();
        // The parameter counts on this path alone; a screen opened by its button gets what the
        // hub's own handler passes.
        open(param);
        if (!m_App.RunUntil(opened, ScreenFrames))
        {
            Fault(name, "did not open");
            return;
        }
    }
    (byTap ? m_ByTap : m_ByClass).insert(std::string(name));
    m_App.RunFrames(ShownFrames);
    if (m_OnShown)
    {
        // Looked up after the frames above, in which the screen may have lost its live view; the
        // callback is then left out.
        UIBasePanel* panel = cached();
        UIViewBase* view = panel != nullptr ? panel->LiveView() : nullptr;
        if (view != nullptr) m_OnShown(name, *view->GetGameObject());
    }

    // A player taps again when the first tap only took away what covered the button (a first
    // visit's hint).
    bool closed = false;
    // The button is looked up again for each tap, as the screen may have changed since the last.
    // When none is found the loop ends at once and the block below adds its own entry, so such a
    // screen leaves two faults.
    for (int tap = 0; tap < CloseTaps && !closed; ++tap)
    {
        UIBasePanel* panel = cached();
        UIViewBase* view = panel != nullptr ? panel->LiveView() : nullptr;
        engine::GameObject* close =
            view != nullptr ? FindShown(view->GetGameObject()->GetTransform(), closeName) : nullptr;
        if (close == nullptr)
        {
            Fault(name, "shows no close button " + std::string(closeName));
            break;
        }
        Tap(*close);
        closed = m_App.RunUntil([&opened] { return !opened(); }, ScreenFrames);
    }
    if (!closed)
    {
        Fault(name, "stayed open after the tap on its close button");
        UI()->ClearPanel();
        m_App.RunFrames(ShownFrames);
        return;
    }
    m_Visited.insert(std::string(name));
}

// Rounds count up over the calls, while m_Visited starts empty, so afterwards it holds this
// round's screens only. The pages come first and bring the hub back to the page it began with; the
// check for leftovers has to come last.
void ScreenTour::Run()
{
    ++m_Rounds;
    m_Visited.clear();
    // The page visits use the hub's view without testing it, so a round without one must end here.
    if (HubView() == nullptr)
    {
        Fault("MainPanel", "the hub is not open");
        return;
    }
    FollowGuide();
    VisitPages();
    VisitSideButtons();
    VisitByClassOnly();
    CheckNothingOpen();
}

// Plays in chunks of at most 10 game-seconds and looks for a guide step after each: 25 seconds run
// as 10, 10 and 5. Time spent following the guide comes on top, and zero seconds run nothing.
void ScreenTour::Play(double seconds)
{
    for (double played = 0.0; played < seconds; played += PlayChunk)
    {
        m_App.RunSeconds(std::min(PlayChunk, seconds - played));
        FollowGuide();
    }
}

void ScreenTour::FollowGuide()
{
    Injection::Context* context = Context();
    // Contains is asked first, so that a context without the guide manager means only that there
    // is no guide to follow.
    GuideMgr* guide = context != nullptr && context->Contains(typeid(GuideMgr)) ? Get<GuideMgr>() : nullptr;
    if (guide == nullptr) return;
    const GuideGroupInfo* shown = guide->CurGuideGroupInfo();
    if (shown == nullptr || !shown->IsRunning()) return;
    // A player follows the steps at the screen's own pace: a step's delay waits for the screen its
    // tap opens, which the fast-forward would pass in a frame.
    const float pace = m_App.Backend().FrameTime();
    // Put back right after FollowSteps, whose early returns lead there too, so the slower pace
    // does not leak into the rest of the tour.
    m_App.Backend().SetFrameTime(PlayerFrame);
    FollowSteps(*guide);
    m_App.Backend().SetFrameTime(pace);
}

// Each turn waits until the step's target can be tapped, taps it and waits until the guide has
// moved on. It ends quietly when no group is running or after 40 steps, and with a fault when
// either wait uses up its 600 frames.
void ScreenTour::FollowSteps(GuideMgr& guide)
{
    for (int followed = 0; followed < MaxGuideSteps; ++followed)
    {
        const GuideGroupInfo* group = guide.CurGuideGroupInfo();
        if (group == nullptr || !group->IsRunning() || group->Table == nullptr ||
            group->CommandTable == nullptr)
            return;
        // The ids are copied before the tap, because the same group object may show the next step
        // afterwards and could no longer tell which one was tapped.
        const std::int32_t step = group->Table->Id;
        const std::int32_t command = group->CommandTable->Id;
        const std::string name = "Guide step " + std::to_string(step);
        // The target takes the tap once it is shown and nothing lies over it.
        const auto reachable = [&]() -> engine::GameObject*
        {
            // Marker, button and target are looked up on each poll, as the screen that holds them
            // may still be opening.
            const GuideCommandItem* marker = guide.GetCommandItem(command);
            const UIButton* button = marker != nullptr ? marker->itemBtn.Get() : nullptr;
            engine::GameObject* target = button != nullptr ? button->GetGameObject() : nullptr;
            // While the next step is pending the guide is between two steps, so a visible target
            // does not count yet.
            if (target == nullptr || !target->ActiveInHierarchy() || guide.IsNextGuidePending())
                return nullptr;
            float x = 0.0f;
            float y = 0.0f;
            if (!ScreenCentre(*target, x, y)) return nullptr;
            std::vector<engine::RaycastResult> hits;
            // The ray goes through the target's centre and its first hit must be the target
            // itself. An overlay or a screen lying above is hit first and keeps the step waiting.
            engine::EventSystem::Current()->RaycastAll({x, y}, hits);
            return !hits.empty() && hits.front().gameObject.Get() == target ? target : nullptr;
        };
        if (!m_App.RunUntil([&] { return reachable() != nullptr; }, GuideFrames))
        {
            Fault(name, "its target (command " + std::to_string(command) + ") cannot be tapped");
            return;
        }
        // The wait has just seen a target; it is asked for once more because RunUntil reports only
        // success.
        Tap(*reachable());
        const auto movedOn = [&]
        {
            // A null group differs from the old one, so the test stops there and does not follow
            // it. Within the same group, going from step 12 to 13 counts as moved on, while step
            // 12 still running does not.
            const GuideGroupInfo* now = guide.CurGuideGroupInfo();
            return !guide.IsNextGuidePending() &&
                   (now != group || !now->IsRunning() || now->Table == nullptr || now->Table->Id != step);
        };
        if (!m_App.RunUntil(movedOn, GuideFrames))
        {
            Fault(name, "a tap on its target did not move the guide on");
            return;
        }
        // Holds only steps the guide has left behind after the tap, in the order they were
        // followed.
        m_GuideSteps.push_back(step);
    }
}

// Shows the five pages in turn with the screens that belong to them. On a locked partner, chapter,
// learn or shop page the screens are still visited, by class; a hero page that does not show is a
// fault.
void ScreenTour::VisitPages()
{
    MainPanelView* view = HubView();
    // May be negative, when no page is unfolded; the end of the method brings that state back as
    // well.
    const int first = view->CurBottomBtnIndexIsPressing();
    for (int page = 0; page < 5; ++page)
    {
        // A second tap on the shown page's button would fold it.
        if (HubView()->CurBottomBtnIndexIsPressing() != page)
        {
            TapHub(MenuButtons + BottomButtons[page]);
            m_App.RunFrames(ShownFrames);
        }
        // A page still locked for this player keeps the one shown: its screens open by class below.
        const bool shown = HubView()->CurBottomBtnIndexIsPressing() == page;
        if (shown && m_OnShown)
            m_OnShown("MainPanel (" + std::string(BottomButtons[page]) + ")", *HubView()->GetGameObject());
        switch (page)
        {
        case MainPanelView::HeroPage:
            if (shown)
                VisitHeroPage();
            else
                Fault("MainPanel", "the hero page did not show");
            break;
        case MainPanelView::PartnerPage:
        {
            UserMgr* user = Get<UserMgr>();
            auto param = std::make_shared<EquipInfoPanelParam>();
            // The panel needs an item to show, so the first partner is used; without one a fault
            // is recorded and the panel is not opened.
            param->Info = user != nullptr && !user->AllPartnerInfos.empty()
                              ? user->AllPartnerInfos.front().get()
                              : nullptr;
            if (param->Info == nullptr)
                Fault("EquipInfoPanel", "no partner to show");
            else
                Visit<EquipInfoPanel>("EquipInfoPanel", {}, param, "CloseBtn");
            break;
        }
        case MainPanelView::ChapterPage:
        {
            UserMgr* user = Get<UserMgr>();
            if (user == nullptr) break;
            // The first dungeon of each kind, as the chapter page's entries open them.
            ChapterInfo* dungeon = nullptr;
            TraitsInstanceChapterInfo* special = nullptr;
            for (const auto& chapter : user->ChapterInfos())
            {
                // The cast tells the two kinds apart: a chapter that is a
                // TraitsInstanceChapterInfo is special, and one that is not is a plain dungeon.
                // The null tests keep the first of each.
                auto* traits = dynamic_cast<TraitsInstanceChapterInfo*>(chapter.get());
                if (traits != nullptr && special == nullptr) special = traits;
                if (traits == nullptr && dungeon == nullptr) dungeon = chapter.get();
            }
            if (dungeon == nullptr)
                Fault("ChapterInfoPanel", "no dungeon to show");
            else
                Visit<ChapterInfoPanel>("ChapterInfoPanel", {},
                                        std::make_shared<ChapterInfoPanelParam>(dungeon), "CloseBtn");
            if (special == nullptr)
                Fault("SpecialChapterInfoPanel", "no special chapter to show");
            else
                Visit<SpecialChapterInfoPanel>("SpecialChapterInfoPanel", {},
                                               std::make_shared<SpecialChapterInfoPanelParam>(special),
                                               "CloseBtn");
            break;
        }
        case MainPanelView::LearnPage:
            Visit<MinePanel>("MinePanel", {shown ? LearnPage + "Mining/Mining" : ""},
                             std::make_shared<MinePanelParam>(), "Quit");
            Visit<ResearchPanel>("ResearchPanel", {shown ? LearnPage + "TechTree/Tech" : ""},
                                 std::make_shared<ResearchPanelParam>(), "CloseBtn");
            break;
        case MainPanelView::ShopPage:
            for (const char* tab : ShopTabs)
            {
                TapHub(ShopTabButtons + tab + "Btn");
                m_App.RunFrames(ShownFrames);
                // This is the only tab with screens to visit; the others are just shown for a few
                // frames.
                if (std::string_view(tab) == "DrawTab")
                {
                    Visit<ShopProbabilityPanel>(
                        "ShopProbabilityPanel",
                        {shown ? ShopTabContent + "DrawTab/Draws/Top/ShopTipBtn" : ""},
                        std::make_shared<ShopProbabilityPanelParam>(), "CloseBtn");
                    Visit<RewardPanel>("RewardPanel", {}, std::make_shared<RewardPanelParam>(), "CloseBtn");
                }
            }
            // The button lies on the shop page outside the tabs' content, so one visit after the
            // loop is enough.
            Visit<FirstChargePanel>(
                "FirstChargePanel",
                {shown ? std::string("Panel/Bottom/MenuContent/ShopMenu/Page/FirstBuyBtn") : ""},
                std::make_shared<FirstChargePanelParam>(), "CloseBtn");
            TapHub(ShopTabButtons + ShopTabs[0] + "Btn");
            break;
        default:
            break;
        }
    }
    // Back as it was: its page shown again, or none (a second tap on the shown page's button folds it).
    const int last = HubView()->CurBottomBtnIndexIsPressing();
    // Begun on page 2 and now on 4, button 2 is tapped. Begun with none (-1) and now on 4, button
    // 4 is tapped again and folds its page. When the index is unchanged no tap is needed, and one
    // would fold the page.
    if (last != first && last >= 0) TapHub(MenuButtons + BottomButtons[first >= 0 ? first : last]);
    m_App.RunFrames(ShownFrames);
    if (HubView()->CurBottomBtnIndexIsPressing() != first)
        Fault("MainPanel", "did not return to its first page");
}

// Expects the hero page to be showing, which VisitPages checks. Each tab is tapped before its
// visits, so that the buttons in its content are active. SkillTab and SpTab have no visits and are
// only shown.
void ScreenTour::VisitHeroPage()
{
    for (const char* tab : HeroTabs)
    {
        TapHub(HeroTabButtons + tab + "Btn");
        m_App.RunFrames(ShownFrames);
        const std::string at = HeroTabContent + tab + "/";
        const std::string_view name(tab);
        if (name == "FactorTab")
        {
            Visit<HeroChangePanel>("HeroChangePanel", {at + "ChangeRoleBtn"},
                                   std::make_shared<HeroChangePanelParam>(), "CloseBtn");
            UserMgr* user = Get<UserMgr>();
            auto param = std::make_shared<EquipmentPanelParam>();
            // Matters when the tap on the first slot item does not open the panel: the fallback by
            // class then names the first slot itself. With no slots the parameter keeps its
            // default.
            if (user != nullptr && !user->AllEquipmentSlotInfos.empty())
                param->OpenSlotId = user->AllEquipmentSlotInfos.front()->Id();
            Visit<EquipmentPanel>("EquipmentPanel", {at + "EquipmentSlotItem0/ClickBtn"}, param, "CloseBtn");
        }
        else if (name == "RelicTab")
        {
            Visit<RelicBookPanel>("RelicBookPanel", {at + "BookBtn"}, std::make_shared<RelicBookPanelParam>(),
                                  "CloseBtn");
            UserMgr* user = Get<UserMgr>();
            // The first relic group open to this player, as the tab opens it (a locked one only
            // shows a tip there; it is still built when none is open yet).
            auto relicGroup = std::make_shared<RelicInfoPanelParam>();
            if (user != nullptr)
                for (std::size_t group = 0; group < user->AllRelicInfos.size(); ++group)
                    if (!user->AllRelicInfos[group]->IsLock)
                    {
                        // The id passed is the group's index in the list: with groups 0 and 1
                        // locked and 2 open it is 2. If none is open, the default stays.
                        relicGroup->SlotId = static_cast<std::int32_t>(group);
                        break;
                    }
            Visit<RelicInfoPanel>("RelicInfoPanel", {}, relicGroup, "CloseBtn");
            auto param = std::make_shared<RelicItemInfoPanelParam>();
            // Both lists are tested for being empty first, because front may not be called on an
            // empty one.
            if (user != nullptr && !user->AllRelicInfos.empty() &&
                !user->AllRelicInfos.front()->RelicItemInfos.empty())
                param->Info = user->AllRelicInfos.front()->RelicItemInfos.front().get();
            if (param->Info == nullptr)
                Fault("RelicItemInfoPanel", "no relic to show");
            else
                Visit<RelicItemInfoPanel>("RelicItemInfoPanel", {}, param, "CloseBtn");
        }
        else if (name == "TraitTab")
        {
            Visit<TraitsBookPanel>("TraitsBookPanel", {at + "TraitsBookBtn"},
                                   std::make_shared<TraitsBookPanelParam>(), "CloseBtn");
            Visit<TraitsGearPanel>("TraitsGearPanel", {at + "GearBtn"},
                                   std::make_shared<TraitsGearPanelParam>(), "CloseBtn");
        }
    }
    // Back to the first tab, so that a later round finds the page as this one did.
    TapHub(HeroTabButtons + HeroTabs[0] + "Btn");
    m_App.RunFrames(ShownFrames);
}

// These buttons stand on the hub outside its pages, so it does not matter which page is unfolded.
// When a tap does not lead to the screen, because the button is hidden or locked, the visit opens
// it by class.
void ScreenTour::VisitSideButtons()
{
    Visit<BlessingPanel>("BlessingPanel", {LeftTop + "BlessBtn"}, std::make_shared<BlessingPanelParam>(),
                         "CloseBtn");
    Visit<PlacementPanel>("PlacementPanel", {LeftColumn + "PlacementBtn"},
                          std::make_shared<PlacementPanelParam>(), "CloseBtn");
    Visit<LuckyDrawPanel>("LuckyDrawPanel", {LeftColumn + "TurnTableBtn"},
                          std::make_shared<LuckyDrawPanelParam>(), "CloseBtn");
    Visit<IllustratedBookPanel>("IllustratedBookPanel", {LeftColumn + "MainBookBtn"},
                                std::make_shared<IllustratedBookPanelParam>(), "ButtonClose");
    Visit<PassPanel>("PassPanel", {LeftColumn + "PassBtn"}, std::make_shared<PassPanelParam>(), "CloseBtn");
    Visit<MonthlyPanel>("MonthlyPanel", {LeftTop + "MonthlyBtn"}, std::make_shared<MonthlyPanelParam>(),
                        "CloseBtn");
    Visit<DailyTaskPanel>("DailyTaskPanel", {RightColumn + "DailyTaskBtn"},
                          std::make_shared<DailyTaskPanelParam>(), "CloseBtn");
    Visit<SignPanel>("SignPanel", {RightColumn + "SignBtn"}, std::make_shared<SignPanelParam>(), "CloseBtn");
    Visit<MagicBookPanel>("MagicBookPanel", {RightColumn + "MagicBookBtn"},
                          std::make_shared<MagicBookParam>(), "Close");
    // The settings drop-down, then its settings entry; folded again afterwards.
    const bool folded = Hub() != nullptr && !Hub()->isSetContentOpen;
    // The entry is a part inside the drop-down and can be tapped only once the first tap has
    // unfolded it.
    Visit<SettingPanel>("SettingPanel", {SettingBtn, SettingBtn + "/SetContent/SetBtn"},
                        std::make_shared<SettingPanelParam>(), "CloseBtn");
    // The button toggles, so it is tapped only if the drop-down was folded before and is open now.
    if (folded && Hub() != nullptr && Hub()->isSetContentOpen)
    {
        TapHub(SettingBtn);
        m_App.RunFrames(ShownFrames);
    }
}

// The empty tap lists send VisitCore straight to opening by class, with parameters made up here.
// The dungeon's result also needs the player's current chapter swapped for a while, which is
// undone at the end.
void ScreenTour::VisitByClassOnly()
{
    Visit<LanguagePanel>("LanguagePanel", {}, std::make_shared<LanguagePanelParam>(), "CloseBtn");
    auto message = std::make_shared<MessagePanelParam>();
    message->message = "tour";
    Visit<MessagePanel>("MessagePanel", {}, message, "CloseBtn");
    Visit<ExtraPanel>("ExtraPanel", {}, std::make_shared<ExtraPanelParam>(), "CloseBtn");
    Visit<PopGiftPanel>("PopGiftPanel", {},
                        std::make_shared<PopGiftPanelParam>(HubSideButtons::FirstAdsPopGiftId),
                        "CloseButton");
    // The ad confirm shows the reward of a flying chest, as the hub opens it.
    auto ads = std::make_shared<AdsConfirmPanelParam>();
    if (FlyWelfareMgr* chests = Get<FlyWelfareMgr>();
        chests != nullptr && !chests->AllFlyWelfareInfos().empty())
        ads->RewardInfo = chests->AllFlyWelfareInfos().front()->rewardInfo;
    // Does not stop the visit: the panel is opened without a reward as well.
    if (!ads->RewardInfo) Fault("AdsConfirmPanel", "no flying chest to show the reward of");
    Visit<AdsConfirmPanel>("AdsConfirmPanel", {}, ads, "CloseBtn");
    auto rewards = std::make_shared<CommonRewardPanelParam>();
    rewards->RewardInfos.emplace();
    Visit<CommonRewardPanel>("CommonRewardPanel", {}, rewards, "CloseBtn");
    Visit<FailPanel>("FailPanel", {}, std::make_shared<FailPanelParam>(), "CloseBtn");
    Visit<SpecialChapterResultPanel>("SpecialChapterResultPanel", {},
                                     std::make_shared<SpecialChapterResultPanelParam>(), "CloseBtn");
    // A dungeon's result, as at a dungeon's end: its confirm shows that dungeon's screen next, closed by
    // its own button; the main battle's (no dungeon) comes back afterwards.
    UserMgr* user = Get<UserMgr>();
    ChapterInfo* dungeon = nullptr;
    if (user != nullptr)
        for (const auto& chapter : user->ChapterInfos())
            if (dynamic_cast<TraitsInstanceChapterInfo*>(chapter.get()) == nullptr && dungeon == nullptr)
                dungeon = chapter.get();
    // Nothing has been swapped yet, so this early return leaves the current chapter as it was.
    if (user == nullptr || dungeon == nullptr)
    {
        Fault("ChapterResultPanel", "no dungeon to end");
        return;
    }
    // Kept to be set back at the end; it may be null, and then null is what is set back.
    ChapterInfo* playing = user->CurChapterInfo();
    user->SetCurChapterInfo(dungeon);
    Visit<ChapterResultPanel>("ChapterResultPanel", {},
                              std::make_shared<ChapterResultPanelParam>(GemsRewardId, 0.0), "SubmitBtn");
    // That the dungeon's screen does not follow within 120 frames is not recorded; once it has
    // come up, it must also close.
    if (m_App.RunUntil([] { return IsOpen(Cached<ChapterInfoPanel>()); }, ScreenFrames))
    {
        // The battle goes on meanwhile as if in that dungeon: its end may show over the screen.
        CloseGameScreens();
        if (!m_App.RunUntil([] { return !IsOpen(Cached<ChapterInfoPanel>()); }, ScreenFrames))
            Fault("ChapterInfoPanel", "stayed open after the result's confirm");
    }
    // Reached whether or not the visit and the wait above went well, so a fault does not leave the
    // player in the dungeon.
    user->SetCurChapterInfo(playing);
}

// Closes one screen after another until the hub, or nothing, is on top. It handles at most 3 * 4 =
// 12 screens, so a game that keeps opening new ones cannot hold the tour for ever. A screen that
// will not close is recorded and cleared by force, which ends the call.
void ScreenTour::CloseGameScreens()
{
    LumoFrameWork::UIManager* ui = UI();
    for (int closed = 0; ui != nullptr && closed < CloseTaps * 4; ++closed)
    {
        UIBasePanel* top = ui->GetTopPanel();
        if (top == nullptr || top == Hub()) return;
        UIViewBase* view = top->LiveView();
        engine::GameObject* close = nullptr;
        // The order of the names decides: a screen that shows both CloseBtn and Quit is closed by
        // CloseBtn.
        for (const char* name : CloseButtons)
            if (close == nullptr && view != nullptr)
                close = FindShown(view->GetGameObject()->GetTransform(), name);
        // A screen the game opens as a fight is lost takes taps only once the restart has settled:
        // the player taps again.
        bool gone = false;
        for (int tap = 0; close != nullptr && tap < CloseTaps && !gone; ++tap)
        {
            Tap(*close);
            // Gone means that this panel is no longer on top. A screen opened over it counts too,
            // and the outer loop then deals with that one first.
            gone = m_App.RunUntil([&] { return ui->GetTopPanel() != top; }, ScreenFrames);
        }
        if (gone) continue;
        // A screen without a live view or a known button gets no taps and comes straight here.
        Fault(view != nullptr ? view->Name() : "a screen", "opened by the game and not closed by its button");
        ui->ClearPanel();
        m_App.RunFrames(ShownFrames);
        return;
    }
}

// Screens the game opened itself are closed first, so they are not held against the round. That
// stops as soon as the hub is on top, and a panel stacked beneath the hub is therefore found only
// by the loop over the names.
void ScreenTour::CheckNothingOpen()
{
    CloseGameScreens();
    LumoFrameWork::UIManager* ui = UI();
    if (ui == nullptr) return;
    for (const std::string& name : ui->StackedNames())
        if (name != LumoFrameWork::UIManager::NameOf<MainPanel>()) Fault(name, "left open after the round");
}

} // namespace tour
