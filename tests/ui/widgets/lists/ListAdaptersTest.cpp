/*
 * Checks the recycling lists and the cells they show, using the cell templates of the content
 * folder. A test makes a list that is still inactive, gives it templates and settings, wakes it
 * and then hands it models; the list binds each visible model to a views holder, which the test
 * fetches by index and inspects. Taps go the other way, from a button through its holder to the
 * model, and come out of a notify signal. The last two tests use single cells without a list, and
 * the roller model is tested without any widgets.
 */
#include "ui/widgets/WidgetTestSupport.h"

#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "ui/widgets/buttons/Block.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectMask2D.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/UIContent.h"
#include "support/SignalTestPeer.h"
#include "support/LogCapture.h"
#include "ui/guide/GuideComponents.h"
#include "ui/redpoint/RedPointItem.h"
#include "ui/text/MyText.h"
#include "ui/widgets/WidgetComponentTypes.h"
#include "ui/widgets/cells/CombineItem.h"
#include "ui/widgets/cells/RelicItem.h"
#include "ui/widgets/lists/AssociationGridAdaptor.h"
#include "ui/widgets/lists/BasicSkillItemGridAdapter.h"
#include "ui/widgets/lists/RelicGridAdapter.h"
#include "ui/widgets/lists/RoleCellPrefabComp.h"
#include "ui/widgets/lists/RoleGridAdapter.h"
#include "ui/widgets/lists/RollerGirdAdapter.h"
#include "ui/widgets/lists/ShopAdapter.h"
#include "ui/widgets/lists/TaskGridAdapter.h"
#include "support/Tap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

using namespace engine;
using widgets_test::WidgetTest;

namespace
{

// Lists over the cell templates of the content folder.
class ListAdapterTest : public WidgetTest
{
public:
    void SetUp() override
    {
        WidgetTest::SetUp();
        UIContent::RegisterAssetTypes();
        UIContent::RegisterComponents();
        MyText::Register();
        RedPointItem::RegisterComponent();
        // All component types that the templates may name are registered before the content is
        // opened and the first cell is built.
        WidgetComponentTypes::Register();
        // Cells carry the tutorial's markers.
        GuideComponents::Register();
        ASSERT_TRUE(ContentSystem::Initialize(GAME_CONTENT_DIR));
        canvas = MakeCanvas("Canvas");
    }
    void TearDown() override
    {
        ContentSystem::Shutdown();
        WidgetTest::TearDown();
    }

    // Loads in place, so that a list can be given its template in the same statement, before it
    // wakes.
    static std::shared_ptr<const TemplateAsset> Cell(const std::string& address)
    {
        return ContentSystem::LoadSync<TemplateAsset>(address).Result();
    }

    // A list of `size` with its viewport and content; `T` is added disabled so that its
    // settings can be made before it wakes.
    template <class T> T* MakeList(Vector2 size, bool horizontal = false)
    {
        GameObject* view = MakeRect("List", canvas, {0, 0}, size);
        view->SetActive(false);
        auto* list = view->AddComponent<T>();
        GameObject* viewport = MakeRect("Viewport", view, {0, 0}, size);
        viewport->AddComponent<RectMask2D>();
        GameObject* content = MakeRect("Content", viewport, {0, 0}, {size.x, 0});
        list->SetViewport(viewport->GetRectTransform());
        list->SetContent(content->GetRectTransform());
        // The orientation is one of the settings made before the list wakes, which is why it is a
        // parameter here and not a call in the tests.
        if (horizontal) list->SetOrientation(RecyclingListView::Orientation::Horizontal);
        return list;
    }

    // Must come after the templates and settings and before SetItems. The one frame lets the list
    // start up with its final size and viewport.
    void Wake(Component* list)
    {
        list->GetGameObject()->SetActive(true);
        Backend().RunFrames(1);
    }

    // Taps the centre of a button's rectangle.
    void TapOn(const UIButton* button)
    {
        // Three frames let the tap travel to the button and its listeners. If TapCentre reports
        // that there was nothing to tap, no time passes.
        if (testing_support::TapCentre(Backend(), button)) Backend().RunFrames(3);
    }

    GameObject* canvas = nullptr;
};

// A missing part counts as not shown, so an expectation that it is visible fails instead of
// crashing. Only the part's own flag is read; an inactive parent makes no difference.
bool Shown(const Component* part)
{
    return part != nullptr && part->GetGameObject()->ActiveSelf();
}

} // namespace

TEST_F(ListAdapterTest, EveryCellTemplateLoadsCleanlyAndItsHolderFindsEveryPart)
{
    // Opened before the first template is loaded, so the error count at the end of the test covers
    // every load, wake and binding in between.
    testing_support::LogCapture log;
    auto* tasks = MakeList<TaskGridAdapter::TaskGridAdapter>({1000, 800});
    tasks->AddTemplate(Cell("widgets/TaskGridCell"));
    auto* cards = MakeList<BasicSkillItemGridAdapter::BasicSkillItemGridAdapter>({1000, 800});
    cards->AddTemplate(Cell("widgets/SkillItemCell"));
    cards->SetCellsPerGroup(4);
    auto* roles = MakeList<CustomScrollList::RoleGridAdapter>({1000, 400}, true);
    roles->AddTemplate(Cell("widgets/RoleGridCell"));
    auto* rollers = MakeList<CustomScrollList::RollerGirdAdapter>({1000, 200}, true);
    rollers->AddTemplate(Cell("widgets/RollerCell"));
    auto* shop = MakeList<Shop::Lists::ShopAdapter>({600, 800}, true);
    shop->AddTemplate(Cell("widgets/ShopItem"));
    auto* relics = MakeList<RelicGridAdapter::RelicGridAdapter>({1000, 1000});
    relics->SetTemplates({Cell("widgets/RelicTitleRow"), Cell("widgets/RelicItemRow")});
    // All the lists are awake before any of them receives items.
    for (Component* list : std::vector<Component*>{tasks, cards, roles, rollers, shop, relics})
        Wake(list);

    tasks->SetItems({std::make_shared<TaskGridAdapter::MyGridItemModel>()});
    // The cast gives null both when there is no holder and when the list made one of another kind,
    // so the assertion covers both. No frame is run after SetItems: the holder is expected at
    // once. The other lists below are read in the same way.
    auto* task = dynamic_cast<TaskGridAdapter::MyGridItemViewsHolder*>(tasks->GetCellViewsHolder(0));
    ASSERT_NE(task, nullptr);
    EXPECT_TRUE(task->TakeBtn && task->TakeAdBtn && task->TaskProgressFg && task->rewardIcon &&
                task->NeedCountTxt && task->FinishTxt && task->RewardCountTxt && task->RedPpointItem &&
                task->TakedTrans);

    cards->SetItems({std::make_shared<BasicSkillItemGridAdapter::MyGridItemModel>()});
    auto* card =
        dynamic_cast<BasicSkillItemGridAdapter::MyGridItemViewsHolder*>(cards->GetCellViewsHolder(0));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->clickBtn && card->lvTxt && card->icon && card->equippedTran && card->unLock_LockTran &&
                card->needCountTxt && card->expFg && card->bg && card->equipped && card->canLvUp &&
                card->select && card->redPointItem && card->upBtn && card->downBtn);
    // Two fields name one and the same part, so switching either switches both.
    EXPECT_EQ(card->equipped, card->equippedTran);

    roles->SetItems({std::make_shared<CustomScrollList::MyRoleGridItemModel>(1, false)});
    auto* role = dynamic_cast<CustomScrollList::MyGridItemViewsHolder*>(roles->GetCellViewsHolder(0));
    ASSERT_NE(role, nullptr);
    EXPECT_TRUE(role->title && role->clickBtn && role->select && role->combineItem && role->selectFlag);
    EXPECT_EQ(role->combineItem->spriteDic.size(), 8u);

    rollers->SetItems({std::make_shared<CustomScrollList::MyRollerGirdItemModel>()});
    auto* roller = dynamic_cast<CustomScrollList::MyRollerGirdItemHolder*>(rollers->GetCellViewsHolder(0));
    ASSERT_NE(roller, nullptr);
    EXPECT_TRUE(roller->ClickBtn && roller->Icon && roller->Count && roller->TestIndex && roller->bg &&
                roller->selectFrame);

    shop->SetItems({std::make_shared<Shop::Lists::MyListItemModel>()});
    // With a single item, the centre holder is the holder of that item, which saves a lookup by
    // index.
    auto* item = shop->GetCurCenterViewHolders();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->Bg && item->TitleBg && item->ItemBtn && item->TitleTxt);
    // The button sits on the background's own object, so the whole card takes the tap.
    EXPECT_EQ(item->ItemBtn->GetGameObject(), item->Bg->GetGameObject());

    // The type of the model picks the template and the holder: the title model becomes row 0 and
    // the item model row 1. Both are given in one list through their common base.
    relics->SetItems({std::make_shared<RelicGridAdapter::RelicTitleModel>(),
                      std::make_shared<RelicGridAdapter::RelicItemModel>()});
    auto* title = dynamic_cast<RelicGridAdapter::RelicTitleVH*>(relics->GetItemViewsHolderIfVisible(0));
    auto* row = dynamic_cast<RelicGridAdapter::RelicTitleItemVH*>(relics->GetItemViewsHolderIfVisible(1));
    ASSERT_TRUE(title != nullptr && row != nullptr);
    EXPECT_TRUE(title->ClickBtn && title->Icon && title->TitleName && title->arrow);
    EXPECT_TRUE(row->ClickBtn && row->DesIcon && row->NameTxt && row->DesTxt && row->RelicItem);
    // The holder of an item row has an Icon field as well, but the row fills DesIcon instead and
    // leaves Icon null.
    EXPECT_EQ(row->Icon, nullptr);
    EXPECT_TRUE(row->RelicItem->icon && row->RelicItem->unLock && row->RelicItem->equipped &&
                row->RelicItem->select && row->RelicItem->itemBtn);

    testing_support::LogCapture blockLog;
    GameObject* block = Instantiate(*Cell("widgets/Block"));
    ASSERT_NE(block, nullptr);
    EXPECT_NE(block->GetComponent<Block>(), nullptr);
    EXPECT_EQ(log.ErrorCount(), 0u) << (log.Errors().empty() ? "" : log.Errors().front());
}

TEST_F(ListAdapterTest, TaskCellShowsTheButtonsByTheTasksState)
{
    auto* tasks = MakeList<TaskGridAdapter::TaskGridAdapter>({1000, 800});
    tasks->AddTemplate(Cell("widgets/TaskGridCell"));
    Wake(tasks);
    tasks->SetItems({std::make_shared<TaskGridAdapter::MyGridItemModel>()});
    auto* cell = dynamic_cast<TaskGridAdapter::MyGridItemViewsHolder*>(tasks->GetCellViewsHolder(0));
    ASSERT_NE(cell, nullptr);
    // The first three flags are the input, the other four the parts expected to show. A reward
    // already taken shows only its mark and no button; otherwise ad chooses between the two
    // buttons. The finish text follows finish alone.
    struct Case
    {
        bool finish, taked, ad;
        bool takeShown, adShown, takedShown, finishShown;
    };
    for (const Case& c : {Case{false, false, true, false, true, false, false},
                          Case{true, true, false, false, false, true, true},
                          Case{true, false, false, true, false, false, true}})
    {
        // The same cell goes through all the cases, as a recycled one would, so every call has to
        // undo what the call before it showed.
        cell->SetData(c.finish, c.taked, c.ad);
        EXPECT_EQ(Shown(cell->TakeBtn), c.takeShown);
        EXPECT_EQ(Shown(cell->TakeAdBtn), c.adShown);
        EXPECT_EQ(Shown(cell->TakedTrans), c.takedShown);
        EXPECT_EQ(Shown(cell->FinishTxt), c.finishShown);
        // Both buttons get their state, including the one that is hidden: green and usable when
        // the task is finished, grey and blocked when not.
        for (UIButton* button : {cell->TakeBtn, cell->TakeAdBtn})
        {
            EXPECT_EQ(button->IsInteractable(), c.finish);
            EXPECT_EQ(button->GetImage()->Color(), c.finish ? Color(0, 1, 0, 1) : Color(0.5f, 0.5f, 0.5f, 1));
        }
    }
}

TEST_F(ListAdapterTest, CardButtonsFollowLockEquipAndStyle)
{
    auto* cards = MakeList<BasicSkillItemGridAdapter::BasicSkillItemGridAdapter>({1000, 800});
    cards->AddTemplate(Cell("widgets/SkillItemCell"));
    Wake(cards);
    cards->SetItems({std::make_shared<BasicSkillItemGridAdapter::MyGridItemModel>()});
    auto* cell =
        dynamic_cast<BasicSkillItemGridAdapter::MyGridItemViewsHolder*>(cards->GetCellViewsHolder(0));
    ASSERT_NE(cell, nullptr);
    // In style 1 the unlocked card shows the up button while it is not equipped and the down
    // button once it is; the locked card shows neither. Style 0 shows neither button, even for a
    // card that is equipped and selected.
    struct Case
    {
        bool equip, lock, select;
        int style;
        bool up, down;
    };
    for (const Case& c : {Case{false, true, false, 1, false, false}, Case{false, false, true, 1, true, false},
                          Case{true, false, false, 1, false, true}, Case{true, false, true, 0, false, false}})
    {
        cell->SetData(c.equip, c.lock, c.select, c.style);
        EXPECT_EQ(Shown(cell->upBtn), c.up);
        EXPECT_EQ(Shown(cell->downBtn), c.down);
        // These three marks each follow their own flag, whatever the style is.
        EXPECT_EQ(Shown(cell->equipped), c.equip);
        EXPECT_EQ(Shown(cell->unLock_LockTran), c.lock);
        EXPECT_EQ(Shown(cell->select), c.select);
    }
}

TEST_F(ListAdapterTest, GridTapsReachTheModelOfTheTappedCell)
{
    auto* cards = MakeList<BasicSkillItemGridAdapter::BasicSkillItemGridAdapter>({1000, 800});
    cards->AddTemplate(Cell("widgets/SkillItemCell"));
    // With four cells to a group, cell 5 is the second cell of the second group. The index must
    // therefore be counted across groups for the tap to reach the model with id 105.
    cards->SetCellsPerGroup(4);
    Wake(cards);
    std::vector<std::shared_ptr<BasicSkillItemGridAdapter::MyGridItemModel>> models;
    for (int i = 0; i < 6; ++i)
    {
        models.push_back(std::make_shared<BasicSkillItemGridAdapter::MyGridItemModel>());
        models.back()->id = 100 + i;
    }
    cards->SetItems(models);
    // The listener is added after SetItems, so the first binding of the six cells is not recorded
    // and the count further down comes from the refresh alone. A null model is written as -1,
    // which no real id uses here.
    std::vector<int> bound;
    cards->OnUpdateCellViewsHolderNotify.Add(
        [&bound](std::shared_ptr<BasicSkillItemGridAdapter::MyGridItemModel> m,
                 BasicSkillItemGridAdapter::MyGridItemViewsHolder*)
        { bound.push_back(m != nullptr ? m->id : -1); });
    std::vector<int> tapped;
    cards->OnItemClickNotify.Add([&tapped](std::shared_ptr<BasicSkillItemGridAdapter::MyGridItemModel> m)
                                 { tapped.push_back(m->id); });
    // The click is passed straight to the adapter with the button alone, so the adapter has to
    // work out from it which holder, and then which model, was meant.
    cards->OnItemClick(
        dynamic_cast<BasicSkillItemGridAdapter::MyGridItemViewsHolder*>(cards->GetCellViewsHolder(5))
            ->clickBtn);
    EXPECT_EQ(tapped, std::vector<int>{105});
    // A button that no shown cell holds does nothing.
    UIButton* stray = MakeUIButton("Stray", canvas, {0, 0});
    cards->OnItemClick(stray);
    EXPECT_EQ(tapped.size(), 1u);

    // Removing nothing is allowed, and still binds all six shown cells again.
    cards->RemoveItemsFrom(0, 0);
    EXPECT_EQ(bound.size(), 6u); // still refreshed
    bound.clear();
    // The new items arrive later, not during the call: after 0.4 seconds there are still 6, and
    // after 0.6 seconds 6 + 3 = 9. The record was cleared just before, so the three -1 entries
    // belong to the new slots.
    cards->RetrieveDataAndUpdate(3);
    Backend().RunSeconds(0.4);
    EXPECT_EQ(cards->Data()->Count(), 6);
    Backend().RunSeconds(0.2);
    EXPECT_EQ(cards->Data()->Count(), 9);
    EXPECT_EQ(std::count(bound.begin(), bound.end(), -1), 3); // the empty slots come as absent models
}

TEST_F(ListAdapterTest, GridRemovalsPastTheEndAreRefusedWhateverTheirSize)
{
    auto* cards = MakeList<BasicSkillItemGridAdapter::BasicSkillItemGridAdapter>({1000, 800});
    cards->AddTemplate(Cell("widgets/SkillItemCell"));
    cards->SetCellsPerGroup(4);
    Wake(cards);
    // Six null models are enough, since only the count matters in this test.
    cards->SetItems(std::vector<std::shared_ptr<BasicSkillItemGridAdapter::MyGridItemModel>>(6));
    constexpr int Max = std::numeric_limits<int>::max();
    testing_support::LogCapture log;
    // In the first three pairs index + count does not fit in an int, so a limit check that simply
    // adds them would overflow and could let the call through. The last pair is the plain case: 5
    // + 2 = 7 goes one past the 6 items.
    for (const auto& [index, count] :
         {std::pair{1, Max}, std::pair{Max, 1}, std::pair{Max, Max}, std::pair{5, 2}})
    {
        // Cleared on every pass, so the error found below belongs to this pair and not to an
        // earlier one.
        log.Clear();
        cards->RemoveItemsFrom(index, count);
        EXPECT_TRUE(log.HasError("RemoveItemsFrom")) << index << " + " << count;
        EXPECT_EQ(cards->Data()->Count(), 6);
    }
    // The grid view refuses the same on its own.
    log.Clear();
    cards->RemoveItems(1, Max);
    EXPECT_TRUE(log.HasError("RecyclingGridView::RemoveItems"));
    // The largest removal that is still valid: 4 + 2 = 6 ends exactly at the end and leaves 4
    // items.
    cards->RemoveItemsFrom(4, 2);
    EXPECT_EQ(cards->Data()->Count(), 4);
}

TEST_F(ListAdapterTest, TitleAndItemRowsRecycleOnlyWithinTheirKind)
{
    using namespace RelicGridAdapter;
    auto* relics = MakeList<RelicGridAdapter::RelicGridAdapter>({1000, 700});
    relics->SetTemplates({Cell("widgets/RelicTitleRow"), Cell("widgets/RelicItemRow")});
    Wake(relics);
    std::vector<std::shared_ptr<RelicBaseModel>> models;
    // Every third model is a title, starting with the first, so both kinds of row are on screen
    // together and enter and leave it in turn while scrolling.
    for (int i = 0; i < 40; ++i)
    {
        std::shared_ptr<RelicBaseModel> model;
        if (i % 3 == 0)
            model = std::make_shared<RelicTitleModel>();
        else
            model = std::make_shared<RelicItemModel>();
        model->id = i;
        models.push_back(model);
    }
    relics->SetItems(models);
    int mismatches = 0;
    // Counts each binding where the kind of the holder differs from the kind of the model. A title
    // holder reused for an item row, or the reverse, would show up here.
    relics->OnUpdateCellViewsHolderNotify.Add(
        [&mismatches](std::shared_ptr<RelicBaseModel> m, BaseVH* holder)
        {
            const bool title = dynamic_cast<RelicTitleVH*>(holder) != nullptr;
            if (title != (m->CachedType == typeid(RelicTitleModel))) ++mismatches;
        });
    // Sixty steps of 57 scroll down to 59 * 57 = 3363, with one frame each so that rows are
    // recycled on the way.
    for (int step = 0; step < 60; ++step)
    {
        relics->SetScrollPosition(static_cast<float>(step) * 57.0f);
        Backend().RunFrames(1);
    }
    EXPECT_EQ(mismatches, 0);
    // Far fewer holders than the 40 rows, which proves that rows were really reused and that the
    // mismatch count above means something.
    EXPECT_LE(relics->CreatedHoldersCount(), 16);

    // A tap on a title row gives its model; item rows leave taps to their relic cell.
    relics->SetScrollPosition(0.0f);
    Backend().RunFrames(1);
    std::vector<int> tapped;
    relics->OnItemClickNotify.Add([&tapped](std::shared_ptr<RelicBaseModel> m) { tapped.push_back(m->id); });
    TapOn(dynamic_cast<BaseVH*>(relics->GetItemViewsHolderIfVisible(0))->ClickBtn);
    Backend().RunSeconds(0.2);
    TapOn(dynamic_cast<BaseVH*>(relics->GetItemViewsHolderIfVisible(1))->ClickBtn);
    EXPECT_EQ(tapped, std::vector<int>{0});

    auto* title = dynamic_cast<RelicTitleVH*>(relics->GetItemViewsHolderIfVisible(0));
    title->SetData(true, "Fire", nullptr);
    EXPECT_NEAR(title->arrow->LocalEulerAngles().z, 90.0f, 1e-3);
    title->SetData(false, "Fire", nullptr);
    // The angle may be reported as -90 or as 270. Adding 360 and taking the remainder maps both to
    // 270: -90 + 360 = 270, and 270 + 360 = 630 leaves 270.
    EXPECT_NEAR(std::fmod(title->arrow->LocalEulerAngles().z + 360.0f, 360.0f), 270.0f, 1e-3);
    EXPECT_EQ(title->TitleName->Text(), "Fire");
}

TEST_F(ListAdapterTest, AModelOfAnotherKindMakesNoRow)
{
    // A model that hands its own type to the base and so matches neither the title nor the item
    // kind.
    struct OtherModel : RelicGridAdapter::RelicBaseModel
    {
        OtherModel() : RelicBaseModel(typeid(OtherModel)) {}
    };
    auto* relics = MakeList<RelicGridAdapter::RelicGridAdapter>({1000, 700});
    relics->SetTemplates({Cell("widgets/RelicTitleRow"), Cell("widgets/RelicItemRow")});
    Wake(relics);
    testing_support::LogCapture log;
    relics->SetItems({std::make_shared<OtherModel>(), std::make_shared<RelicGridAdapter::RelicTitleModel>()});
    EXPECT_TRUE(log.HasError("Unrecognized model type: "));
    EXPECT_TRUE(log.HasError("OtherModel"));
    // The unknown model leaves its row without a holder, but the rows after it are still made.
    EXPECT_EQ(relics->GetItemViewsHolderIfVisible(0), nullptr);
    EXPECT_NE(relics->GetItemViewsHolderIfVisible(1), nullptr);
}

TEST_F(ListAdapterTest, ShopCentreIsTheMiddleShownHolder)
{
    auto* shop = MakeList<Shop::Lists::ShopAdapter>({600, 1000});
    shop->AddTemplate(Cell("widgets/ShopItem"));
    shop->SetDefaultItemSize(200.0f);
    Wake(shop);
    // The template is 800 high: with rows of 800 one or two show. Lower the rows by hand.
    std::vector<std::shared_ptr<Shop::Lists::MyListItemModel>> models;
    for (int i = 0; i < 10; ++i)
    {
        models.push_back(std::make_shared<Shop::Lists::MyListItemModel>());
        // Id equals the index, so the data of the centre row can be compared with the item index
        // of its holder.
        models.back()->Id = i;
    }
    shop->SetItems(models);
    for (int i = 0; i < 10; ++i)
        shop->SetItemSize(i, 200.0f);
    Backend().RunFrames(1);
    // The second position lies half a row further down, so the set of shown rows can differ
    // between the passes. The expected holder is taken from whatever is shown, at size / 2: index
    // 2 of five, index 3 of six.
    for (float position : {0.0f, 100.0f})
    {
        shop->SetScrollPosition(position);
        Backend().RunFrames(1);
        const auto holders = shop->GetViewsHolders();
        ASSERT_FALSE(holders.empty());
        EXPECT_EQ(shop->GetCurCenterViewHolders(), holders[holders.size() / 2]);
        EXPECT_EQ(shop->GetCurCenterViewData()->Id, holders[holders.size() / 2]->ItemIndex());
    }
    EXPECT_EQ(Shop::Lists::MyListItemModel().Id, -1);
    EXPECT_EQ(Shop::Lists::MyListItemModel().ShowId, -1);
}

TEST(RollerModelTest, CountDecidesEmptyAndResetKeepsIt)
{
    CustomScrollList::MyRollerGirdItemModel model(7, nullptr);
    // A model made from an id and a null second argument starts with a count of 1 and is not
    // empty.
    EXPECT_EQ(model.Count(), 1);
    EXPECT_FALSE(model.Empty);
    model.SetCount(0);
    EXPECT_TRUE(model.Empty);
    model.SetCount(3);
    EXPECT_FALSE(model.Empty);
    model.SetCount(5);
    model.Star = 2;
    model.Select = true;
    model.Reset();
    // Reset clears the id and the selection and marks the model empty, but leaves the count and
    // the stars. Empty can thus be true while Count is 5: it follows the count only when SetCount
    // is called.
    EXPECT_EQ(model.Count(), 5);
    EXPECT_EQ(model.Star, 2);
    EXPECT_TRUE(model.Empty);
    EXPECT_FALSE(model.Select);
    EXPECT_EQ(model.Id, 0);
    // The form with one argument sets the test index and makes an empty model.
    EXPECT_EQ(CustomScrollList::MyRollerGirdItemModel(4).TestIndex, 4);
    EXPECT_TRUE(CustomScrollList::MyRollerGirdItemModel(4).Empty);
}

TEST_F(ListAdapterTest, CoupledStripsFollowTheOneDraggedLast)
{
    using CustomScrollList::RollerGirdAdapter;
    auto make = [this](float y)
    {
        auto* strip = MakeList<RollerGirdAdapter>({600, 200}, true);
        // The strips lie 300 above and 300 below the centre and are 200 high, so a touch on one
        // cannot land on the other.
        strip->GetGameObject()->GetRectTransform()->SetAnchoredPosition({0, y});
        strip->AddTemplate(Cell("widgets/RollerCell"));
        strip->GetGameObject()->AddComponent<AssociationGridAdaptor>();
        return strip;
    };
    RollerGirdAdapter* a = make(300.0f);
    RollerGirdAdapter* b = make(-300.0f);
    // Each strip follows the other, and both links are set before either wakes. The one dragged
    // last has to lead, or the two would pull against each other.
    a->GetGameObject()->GetComponent<AssociationGridAdaptor>()->Follower = b;
    b->GetGameObject()->GetComponent<AssociationGridAdaptor>()->Follower = a;
    Wake(a);
    Wake(b);
    std::vector<std::shared_ptr<CustomScrollList::MyRollerGirdItemModel>> models;
    for (int i = 0; i < 30; ++i)
        models.push_back(std::make_shared<CustomScrollList::MyRollerGirdItemModel>(i));
    // Both strips get the same models and have the same size, so equal normalized positions mean
    // that they show the same cells.
    a->SetItems(models);
    b->SetItems(models);
    int moved = 0;
    a->OnMovementNotify.Add([&moved] { ++moved; });

    // One finger moves in ten equal steps with a frame for each, so the list sees a drag and not a
    // jump. From 200 to -200, step 5 is at 200 - 400 * 0.5 = 0.
    auto drag = [this](float y, float fromX, float toX)
    {
        Backend().QueueTouch({0, PointerPhase::Down, Screen({fromX, y})});
        Backend().RunFrames(1);
        for (int i = 1; i <= 10; ++i)
        {
            Backend().QueueTouch(
                {0, PointerPhase::Move, Screen({fromX + (toX - fromX) * static_cast<float>(i) / 10.0f, y})});
            Backend().RunFrames(1);
        }
        Backend().QueueTouch({0, PointerPhase::Up, Screen({toX, y})});
        Backend().RunFrames(1);
    };
    drag(300.0f, 200.0f, -200.0f);
    EXPECT_GT(moved, 0);
    EXPECT_GT(a->ScrollPosition(), 0.0f);
    Backend().RunSeconds(3.0); // inertia runs out, B following
    EXPECT_NEAR(b->NormalizedPositionAlongAxis(), a->NormalizedPositionAlongAxis(), 1e-3);

    // Read after the first drag has settled. Dragging B must then carry A further, which shows
    // that the lead has passed from A to B.
    const float before = a->ScrollPosition();
    drag(-300.0f, 200.0f, -100.0f);
    Backend().RunSeconds(3.0);
    EXPECT_GT(a->ScrollPosition(), before);
    EXPECT_NEAR(a->NormalizedPositionAlongAxis(), b->NormalizedPositionAlongAxis(), 1e-3);
}

TEST_F(ListAdapterTest, RoleCellDressesItsPictureAndReportsTaps)
{
    GameObject* cell = Instantiate(*Cell("widgets/RoleCell"), canvas);
    auto* comp = cell->GetComponent<RoleCellPrefabComp>();
    ASSERT_NE(comp, nullptr);
    ASSERT_NE(comp->_combineItem, nullptr);
    auto sprite = std::make_shared<Sprite>("Part", nullptr, Rect{0, 0, 8, 8});
    auto model = std::make_shared<CustomScrollList::MyRoleGridItemModel>(3, true);
    // The string is the key of the part in spriteDic that receives the sprite. Part "100" gets no
    // entry and must stay without a sprite.
    model->dressDatas.emplace_back(sprite, "200");
    model->dressDatas.emplace_back(sprite, "999"); // no such part: ignored
    // Switched off first, so the check after SetModel proves that setting a model shows the cell.
    cell->SetActive(false);
    comp->SetModel(model);
    EXPECT_TRUE(cell->ActiveSelf());
    EXPECT_EQ(comp->_combineItem->spriteDic.at("200")->Sprite(), sprite);
    EXPECT_EQ(comp->_combineItem->spriteDic.at("100")->Sprite(), nullptr);

    std::vector<int> tapped;
    comp->OnRoleItemClickNotify.Add([&tapped](std::shared_ptr<CustomScrollList::MyRoleGridItemModel> m)
                                    { tapped.push_back(m->Id); });
    comp->OnBtnClick(comp->_clickBtn);
    EXPECT_EQ(tapped, std::vector<int>{3});
    // A null model changes nothing; the cell keeps the one it had.
    comp->SetModel(nullptr); // ignored
    EXPECT_EQ(comp->_model, model);

    // Without a button the cell shows models but never reports.
    GameObject* bare = GameObject::CreateUI("Bare", canvas);
    GameObject::CreateUI("Views", bare);
    auto* plain = bare->AddComponent<RoleCellPrefabComp>();
    EXPECT_EQ(plain->_clickBtn, nullptr);
    plain->SetModel(std::make_shared<CustomScrollList::MyRoleGridItemModel>(4, false));
    EXPECT_TRUE(bare->ActiveSelf());
}

TEST_F(ListAdapterTest, RelicCellReportsItsIdOnceSet)
{
    GameObject* row = Instantiate(*Cell("widgets/RelicItemRow"), canvas);
    auto* relic = row->Find("Views/RelicItem")->GetComponent<RelicItem>();
    ASSERT_NE(relic, nullptr);
    std::vector<int> ids;
    relic->OnItemClickEvent.Add([&ids](int id) { ids.push_back(id); });
    // The button's signal is raised directly, so the result does not depend on where the cell lies
    // or on touch handling. Without a valid id the cell keeps silent.
    engine::SignalTestPeer::Raise(relic->itemBtn->OnClickNotify, relic->itemBtn);
    EXPECT_TRUE(ids.empty()); // id still -1
    // The three flags are unlocked, equipped and selected, in that order, as the marks checked
    // below show.
    relic->SetData(12, true, false, true, nullptr);
    engine::SignalTestPeer::Raise(relic->itemBtn->OnClickNotify, relic->itemBtn);
    EXPECT_EQ(ids, std::vector<int>{12});
    EXPECT_TRUE(Shown(relic->unLock));
    EXPECT_FALSE(Shown(relic->equipped));
    EXPECT_TRUE(Shown(relic->select));
    GameObject::Destroy(row);
    Backend().RunFrames(1);
}
