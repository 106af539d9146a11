#include "HubFixture.h"
#include "support/WindowShot.h"

#include "battle/dungeonpanels/ChapterItem.h"
#include "hub/HubBattleHud.h"
#include "hub/HubSkillPartnerPages.h"
#include "hub/pages/CommonAdapterView.h"
#include "player/EquipBaseInfo.h"
#include "player/UserMgr.h"
#include "screens/items/EquipmentSlotItem.h"
#include "tables/rules/GameHelperQuality.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"

#include <map>
#include <optional>
#include <string>

namespace
{

using Holder = BasicSkillItemGridAdapter::MyGridItemViewsHolder;
using window_shot::Hex;

constexpr const char* Buttons = "Panel/Bottom/ScrollViewMemuBtnGroup/";
// The colours of the page templates (tools/content/hub/hub_frame.py, hub_skill_partner.py,
// lib_ui_items.py) and of the item cell and the dungeon entry (templates/widgets/SkillItemCell.json,
// ChapterItem.json).
constexpr const char* SelectedBottom = "#E0962BFF";
constexpr const char* NormalBottom = "#2E5C9EFF";
constexpr const char* PageButton = "#3A6EA5FF";
constexpr const char* EmptySlot = "#2A3347FF";
constexpr const char* CopiesFill = "#3FA34DFF";
constexpr const char* CopiesGround = "#1A2233FF";
constexpr const char* EquipButton = "#3FA34DFF";
constexpr const char* EnterButton = "#4FB36AFF";
constexpr const char* MiningFrame = "#5A4632FF";
constexpr const char* MiningButton = "#8A6A3FFF";
constexpr const char* TechFrame = "#2F4F5AFF";
constexpr const char* TechButton = "#3F7A8AFF";

// The pages of the bottom menu drawn in a real window on the virtual X display, each reached by
// its bottom button (and tab) once the main-line levels that open it are passed.
class HubPagesScreenshotTest : public window_shot::WindowShotFixture<hub_test::HubFixture>
{
protected:
    void PassLevels(int lastLevel)
    {
        for (int level = 101; level <= lastLevel; ++level)
            Get<UserMgr>()->DispatchTaskEvent(GameEnum::TaskType::ChallengeLevel1002, level);
    }
    // A bottom button in that colour, beside its caption.
    int BottomButtonNear(const engine::PixelImage& shot, const char* button, const char* colour)
    {
        return CountNearPoint(shot, *HubPart(std::string(Buttons) + button), 0.1f, 0.5f, 4, Hex(colour));
    }
    // The page of the bottom button shown by a tap on it and shot, its button drawn selected;
    // none when the tap did not show it.
    std::optional<engine::PixelImage> ShowPage(const char* button, int page, const char* file)
    {
        TapOn(std::string(Buttons) + button);
        RunFrames(30);
        EXPECT_EQ(HubView()->CurBottomBtnIndexIsPressing(), page) << button;
        if (HubView()->CurBottomBtnIndexIsPressing() != page) return std::nullopt;
        auto shot = Shoot(file, "HUB_PAGES_SCREENSHOTS");
        EXPECT_TRUE(shot) << "no screenshot";
        if (shot)
        {
            EXPECT_GT(BottomButtonNear(*shot, button, SelectedBottom), 50) << button;
        }
        return shot;
    }

    // The visible cells of the view's grid by the id of the item each shows.
    static std::map<std::int32_t, Holder*> Cells(CommonAdapterView& view)
    {
        std::map<std::int32_t, Holder*> cells;
        auto* grid = view.commonViewAdapter;
        for (int i = 0; grid != nullptr && grid->Data() != nullptr && i < grid->GetNumVisibleCells(); ++i)
            if (auto* holder = dynamic_cast<Holder*>(grid->GetCellViewsHolder(i));
                holder != nullptr && grid->Data()->Has(holder->ItemIndex()))
                cells[(*grid->Data())[holder->ItemIndex()]->id] = holder;
        return cells;
    }

    // The slots, the page's buttons and the grid's cells of the kind where they stand: an open
    // empty slot its empty-slot button, a locked one its lock; the owned item's cell its quality
    // frame, icon, equip button and half-filled copies bar; an item not owned its lock icon.
    void ExpectItemPage(const engine::PixelImage& shot, CommonAdapterView& view, const EquipBaseInfo& owned,
                        bool withToBtn)
    {
        int empty = 0, locked = 0;
        for (EquipmentSlotItem* slot : view.commonSlotItems)
        {
            const engine::GameObject& place = *slot->GetGameObject();
            if (slot->lockTrans->ActiveSelf())
            {
                ++locked;
                const engine::GameObject* icon = slot->lockTrans->Find("LockIcon");
                const engine::Image* lock = icon != nullptr ? icon->GetComponent<engine::Image>() : nullptr;
                ASSERT_NE(lock, nullptr) << "slot " << slot->SlotId;
                EXPECT_TRUE(ShowsSprite(shot, *lock, "Icon", 0.25f, 0.65f))
                    << "the lock of slot " << slot->SlotId;
            }
            else if (slot->EquipInfoId == 0)
            {
                ++empty;
                EXPECT_GT(CountNear(shot, place, 20, Hex(EmptySlot)), 100)
                    << "the empty slot " << slot->SlotId;
            }
        }
        EXPECT_GT(empty, 0);
        EXPECT_GT(locked, 0);
        EXPECT_GT(CountNearPoint(shot, *view.StrengthBtn->GetGameObject(), 0.06f, 0.5f, 3, Hex(PageButton)),
                  40)
            << "strengthen all";
        if (withToBtn)
        {
            EXPECT_GT(CountNearPoint(shot, *view.ToBtn->GetGameObject(), 0.06f, 0.5f, 3, Hex(PageButton)), 40)
                << "the go-to button";
        }

        const auto cells = Cells(view);
        ASSERT_TRUE(cells.count(owned.Id)) << "the owned item's cell is in view";
        const Holder& mine = *cells.at(owned.Id);
        EXPECT_EQ(window_shot::SpriteName(*mine.bg), GameHelper::GetQualityIconStr(owned.Id));
        EXPECT_TRUE(ShowsSprite(shot, *mine.bg, "Icon", 0.04f, 0.5f)) << "the quality frame";
        const std::string icon = window_shot::SpriteName(*mine.icon);
        ASSERT_FALSE(icon.empty()) << "the item's icon";
        EXPECT_GT(CountNear(shot, *mine.icon->GetGameObject(), 6,
                            window_shot::SpriteColour("Icon", icon, 0.5f, 0.5f)),
                  60)
            << "the item's icon " << icon;
        EXPECT_GT(CountNear(shot, *mine.upBtn->GetGameObject(), 8, Hex(EquipButton)), 100)
            << "the equip button";
        const engine::GameObject& bar = *mine.expFg->GetGameObject();
        EXPECT_TRUE(window_shot::Near(PixelIn(shot, bar, 0.1f, 0.5f), Hex(CopiesFill))) << "one copy of two";
        EXPECT_TRUE(window_shot::Near(PixelIn(shot, bar, 0.9f, 0.5f), Hex(CopiesGround)));
        EXPECT_GT(GlyphPixels(shot, *mine.needCountTxt->GetGameObject()), 3) << "the copies count";

        int lockedCells = 0;
        const engine::Color lockBody = window_shot::SpriteColour("Icon", "lock", 0.5f, 0.7f);
        // Cells of the rows the grid's bottom edge cuts are left out.
        const float gridBottom = ScreenPoint(*view.commonViewAdapter->GetGameObject(), 0.5f, 0.0f).y;
        for (const auto& [id, cell] : cells)
        {
            if (id == owned.Id || ScreenPoint(*cell->expFg->GetGameObject(), 0.5f, 0.0f).y < gridBottom)
                continue;
            ++lockedCells;
            EXPECT_GT(CountNearPoint(shot, *cell->unLock_LockTran->GetGameObject(), 0.5f, 0.3f, 4, lockBody),
                      30)
                << "the lock icon of item " << id;
            EXPECT_EQ(CountNear(shot, *cell->upBtn->GetGameObject(), 8, Hex(EquipButton)), 0)
                << "no equip button";
        }
        EXPECT_GT(lockedCells, 0);
    }
};

TEST_F(HubPagesScreenshotTest, ThePartnerPageAndTheSkillTabShowTheirSlotsButtonsAndCells)
{
    // Past the main-line level that opens the partner page.
    PassLevels(105);
    UserMgr* user = Get<UserMgr>();
    const EquipBaseInfo& partner = *user->AllPartnerInfos.front();
    const EquipBaseInfo& skill = *user->AllSkillInfos.front();
    user->AddPartner(partner.Id, 1, true);
    user->AddSkill(skill.Id, 1, true);
    HubSkillPartnerPages* pages = Hub()->Section<HubSkillPartnerPages>();
    ASSERT_NE(pages, nullptr);

    auto shot = ShowPage("PartnerBtn", MainPanelView::PartnerPage, "partner-page.png");
    ASSERT_TRUE(shot);
    EXPECT_GT(BottomButtonNear(*shot, "HeroBtn", NormalBottom), 50);
    ExpectItemPage(*shot, *pages->PartnerAdapterView(), partner, false);

    TapOn(std::string(Buttons) + "HeroBtn");
    TapOn("Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Tabs/Btns/SkillTabBtn");
    RunFrames(30);
    ASSERT_TRUE(HubPart(HubSkillPartnerPages::SkillTabPath)->ActiveInHierarchy());
    shot = Shoot("skill-tab.png", "HUB_PAGES_SCREENSHOTS");
    ASSERT_TRUE(shot) << "no screenshot";
    ExpectItemPage(*shot, *pages->SkillAdapterView(), skill, true);
}

TEST_F(HubPagesScreenshotTest, TheDungeonEntriesAndTheLearnEntriesStandInTheirColours)
{
    PassLevels(112);
    HubBattleHud* hud = Hub()->Section<HubBattleHud>();
    ASSERT_NE(hud, nullptr);

    auto shot = ShowPage("ChapterBtn", MainPanelView::ChapterPage, "chapter-page.png");
    ASSERT_TRUE(shot);
    EXPECT_GT(GlyphPixels(*shot, *hud->todayRemainTime->GetGameObject()), 20) << "the day's time left";
    ASSERT_FALSE(hud->chapterItems.empty());
    for (const ChapterItem* entry : hud->chapterItems)
    {
        const std::string name = entry->GetGameObject()->Name();
        // The dungeon's picture behind the entry, its icon at the left, its key and the enter button.
        EXPECT_TRUE(ShowsSprite(*shot, *entry->bg, "Chapter", 0.03f, 0.5f)) << name;
        EXPECT_TRUE(ShowsSprite(*shot, *entry->rewardBg, "Icon", 0.5f, 0.2f)) << name << " its icon";
        EXPECT_TRUE(ShowsSprite(*shot, *entry->rewardBg, "Icon", 0.3f, 0.6f)) << name << " its icon";
        // The button's colour beside its caption, and the caption.
        const engine::GameObject& enter = *entry->toChapterBtn->GetGameObject();
        EXPECT_GT(CountNearPoint(*shot, enter, 0.12f, 0.5f, 6, Hex(EnterButton)), 100) << name;
        const engine::Transform* caption = enter.GetTransform()->Find("Txt");
        ASSERT_NE(caption, nullptr) << name;
        EXPECT_GT(GlyphPixels(*shot, *caption->GetGameObject()), 20) << name << " its enter button's caption";
        EXPECT_GT(GlyphPixels(*shot, *entry->costTxt->GetGameObject()), 5) << name << " its keys";
        EXPECT_GT(GlyphPixels(*shot, *entry->titleTxt->GetGameObject()), 20) << name << " its title";
    }

    shot = ShowPage("LearnBtn", MainPanelView::LearnPage, "learn-page.png");
    ASSERT_TRUE(shot);
    // Both entries open: their frames and buttons in full colour, no lock overlay over them.
    const engine::GameObject& mine = *HubView()->mineBtn->GetGameObject();
    const engine::GameObject& research = *HubView()->researchBtn->GetGameObject();
    EXPECT_TRUE(window_shot::Near(
        PixelIn(*shot, *mine.GetTransform()->Parent()->GetGameObject(), 0.02f, 0.5f), Hex(MiningFrame)));
    EXPECT_TRUE(window_shot::Near(
        PixelIn(*shot, *research.GetTransform()->Parent()->GetGameObject(), 0.02f, 0.5f), Hex(TechFrame)));
    EXPECT_GT(CountNearPoint(*shot, mine, 0.1f, 0.5f, 6, Hex(MiningButton)), 150) << "the mining button";
    EXPECT_GT(CountNearPoint(*shot, research, 0.1f, 0.5f, 6, Hex(TechButton)), 150) << "the research button";
    EXPECT_GT(GlyphPixels(*shot, *mine.GetTransform()->Find("Label")->GetGameObject()), 40) << "Mining";
    EXPECT_GT(GlyphPixels(*shot, *research.GetTransform()->Find("Label")->GetGameObject()), 40) << "Research";
}

} // namespace
