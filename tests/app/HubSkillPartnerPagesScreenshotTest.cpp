#include "HubFixture.h"
#include "WindowShot.h"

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
#include <string>

namespace
{

using Holder = BasicSkillItemGridAdapter::MyGridItemViewsHolder;
using window_shot::Hex;

constexpr const char* Buttons = "Panel/Bottom/ScrollViewMemuBtnGroup/";
// The colours of the page templates (tools/content/hub/hub_frame.py, hub_skill_partner.py,
// lib_ui_items.py) and of the item cell (templates/widgets/SkillItemCell.json).
constexpr const char* SelectedBottom = "#E0962BFF";
constexpr const char* NormalBottom = "#2E5C9EFF";
constexpr const char* PageButton = "#3A6EA5FF";
constexpr const char* EmptySlot = "#2A3347FF";
constexpr const char* SlotLock = "#D9D9D9FF";
constexpr const char* CopiesFill = "#3FA34DFF";
constexpr const char* CopiesGround = "#1A2233FF";
constexpr const char* EquipButton = "#3FA34DFF";

// The partner page and the hero page's skill tab drawn in a real window on the virtual X display:
// one item of the kind owned, the rest not; both pages reached by taps.
class HubSkillPartnerPagesScreenshotTest : public window_shot::WindowShotFixture<hub_test::HubFixture>
{
protected:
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
                EXPECT_GT(CountNear(shot, place, 8, Hex(SlotLock)), 200) << "the lock of slot " << slot->SlotId;
            }
            else if (slot->EquipInfoId == 0)
            {
                ++empty;
                EXPECT_GT(CountNear(shot, place, 20, Hex(EmptySlot)), 100) << "the empty slot " << slot->SlotId;
            }
        }
        EXPECT_GT(empty, 0);
        EXPECT_GT(locked, 0);
        EXPECT_GT(CountNearPoint(shot, *view.StrengthBtn->GetGameObject(), 0.06f, 0.5f, 3, Hex(PageButton)), 40)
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
        EXPECT_GT(CountNear(shot, *mine.icon->GetGameObject(), 6, window_shot::SpriteColour("Icon", icon, 0.5f, 0.5f)),
                  60)
            << "the item's icon " << icon;
        EXPECT_GT(CountNear(shot, *mine.upBtn->GetGameObject(), 8, Hex(EquipButton)), 100) << "the equip button";
        const engine::GameObject& bar = *mine.expFg->GetGameObject();
        EXPECT_TRUE(window_shot::Near(PixelIn(shot, bar, 0.1f, 0.5f), Hex(CopiesFill))) << "one copy of two";
        EXPECT_TRUE(window_shot::Near(PixelIn(shot, bar, 0.9f, 0.5f), Hex(CopiesGround)));
        EXPECT_GT(GlyphPixels(shot, *mine.needCountTxt->GetGameObject()), 3)
            << "the copies count";

        int lockedCells = 0;
        const engine::Color lockBody = window_shot::SpriteColour("Icon", "lock", 0.5f, 0.7f);
        // Cells of the rows the grid's bottom edge cuts are left out.
        const float gridBottom = ScreenPoint(*view.commonViewAdapter->GetGameObject(), 0.5f, 0.0f).y;
        for (const auto& [id, cell] : cells)
        {
            if (id == owned.Id || ScreenPoint(*cell->expFg->GetGameObject(), 0.5f, 0.0f).y < gridBottom) continue;
            ++lockedCells;
            EXPECT_GT(CountNearPoint(shot, *cell->unLock_LockTran->GetGameObject(), 0.5f, 0.3f, 4, lockBody), 30)
                << "the lock icon of item " << id;
            EXPECT_EQ(CountNear(shot, *cell->upBtn->GetGameObject(), 8, Hex(EquipButton)), 0) << "no equip button";
        }
        EXPECT_GT(lockedCells, 0);
    }
};

TEST_F(HubSkillPartnerPagesScreenshotTest, ThePartnerPageAndTheSkillTabShowTheirSlotsButtonsAndCells)
{
    UserMgr* user = Get<UserMgr>();
    // Past the main-line level that opens the partner page.
    for (int level = 101; level <= 105; ++level)
        user->DispatchTaskEvent(GameEnum::TaskType::ChallengeLevel1002, level);
    const EquipBaseInfo& partner = *user->AllPartnerInfos.front();
    const EquipBaseInfo& skill = *user->AllSkillInfos.front();
    user->AddPartner(partner.Id, 1, true);
    user->AddSkill(skill.Id, 1, true);
    HubSkillPartnerPages* pages = Hub()->Section<HubSkillPartnerPages>();
    ASSERT_NE(pages, nullptr);

    TapOn(std::string(Buttons) + "PartnerBtn");
    RunFrames(30);
    ASSERT_EQ(HubView()->CurBottomBtnIndexIsPressing(), MainPanelView::PartnerPage);
    auto shot = Shoot("partner-page.png", "HUB_PAGES_SCREENSHOTS");
    ASSERT_TRUE(shot) << "no screenshot";
    EXPECT_GT(CountNearPoint(*shot, *HubPart(std::string(Buttons) + "PartnerBtn"), 0.1f, 0.5f, 4, Hex(SelectedBottom)),
              50);
    EXPECT_GT(CountNearPoint(*shot, *HubPart(std::string(Buttons) + "HeroBtn"), 0.1f, 0.5f, 4, Hex(NormalBottom)), 50);
    ExpectItemPage(*shot, *pages->PartnerAdapterView(), partner, false);

    TapOn(std::string(Buttons) + "HeroBtn");
    TapOn("Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Tabs/Btns/SkillTabBtn");
    RunFrames(30);
    ASSERT_TRUE(HubPart(HubSkillPartnerPages::SkillTabPath)->ActiveInHierarchy());
    shot = Shoot("skill-tab.png", "HUB_PAGES_SCREENSHOTS");
    ASSERT_TRUE(shot) << "no screenshot";
    ExpectItemPage(*shot, *pages->SkillAdapterView(), skill, true);
}

} // namespace
