/*
 * Tests the health bar and the flying numbers, partly on the views alone and partly through the
 * entities that drive them. MakeBar and MakeNumber build the object trees in code, an entity
 * receives its view through Mediate, and the results are read back from the view as fill widths,
 * text, position and sorting order. The bar's trail and the numbers' flights take time, so their
 * end states are checked only after frames have run.
 */
#include "ViewTestSupport.h"

#include "battle/views/BloodEntity.h"
#include "battle/views/BloodView.h"
#include "battle/views/NumberEntity.h"
#include "battle/views/NumberView.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/text/MyText.h"

#include <cmath>
#include <vector>

using namespace view_test;
using engine::GameObject;
using engine::SpriteRenderer;
using RoleType = GameBornCtrl::RoleType;

namespace
{

// Sliced mode makes the drawn size follow SetSize, so a fill shows progress by its width. It
// starts full, at 1 unit by 0.12; apart from the name, all fills are made alike.
SpriteRenderer* MakeFill(const char* name, GameObject* bg)
{
    auto* fill = GameObject::Create(name, bg)->AddComponent<SpriteRenderer>();
    fill->SetDrawMode(engine::SpriteDrawMode::Sliced);
    fill->SetSize(engine::Vector2{1.0f, 0.12f});
    return fill;
}

// A bar as the template builds it: the four fills under "Bg".
BloodView* MakeBar(bool withTrail = true)
{
    GameObject* root = GameObject::Create("BloodView");
    GameObject* bg = GameObject::Create("Bg", root);
    if (withTrail) MakeFill("TweenBg", bg);
    MakeFill("BloodFg", bg);
    MakeFill("BloodBg", bg);
    MakeFill("PowerFg", bg);
    // The view is added last, when the fills it looks for already exist.
    return root->AddComponent<BloodView>();
}

// A full bar is 1 unit wide, so the width can be compared directly with a progress from 0 to 1.
float Width(const SpriteRenderer* fill)
{
    return fill->Size().x;
}

} // namespace

TEST_F(BattleViewTest, TheBarFindsItsFillsAndShowsTheOwnersFill)
{
    BloodView* bar = MakeBar();
    bar->Init();
    ASSERT_NE(bar->bloodFg(), nullptr);
    ASSERT_NE(bar->bloodBg(), nullptr);
    ASSERT_NE(bar->powerFg(), nullptr);
    ASSERT_NE(bar->tweenBg(), nullptr);
    // The owner's type selects the fill: BloodBg for a monster, BloodFg for a role. Switching back
    // and forth shows that each call also hides the other one.
    bar->Active(RoleType::Monster);
    EXPECT_FALSE(bar->bloodFg()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(bar->bloodBg()->GetGameObject()->ActiveSelf());
    bar->Active(RoleType::Role);
    EXPECT_TRUE(bar->bloodFg()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(bar->bloodBg()->GetGameObject()->ActiveSelf());
}

TEST_F(BattleViewTest, FillsShowTheirProgressInsideTheBar)
{
    BloodView* bar = MakeBar();
    bar->Init();
    struct Case
    {
        float progress;
        float width;
    };
    // Overheal above 1 and bad ratios (0 / 0) stay inside the bar.
    for (const Case& c : {Case{-0.2f, 0.0f}, Case{1.0f, 1.0f}, Case{0.25f, 0.25f}, Case{1.6f, 1.0f},
                          Case{std::nanf(""), 0.0f}})
    {
        SCOPED_TRACE(c.progress);
        bar->UpdateBlood(RoleType::Monster, c.progress);
        EXPECT_FLOAT_EQ(Width(bar->bloodBg()), c.width);
        // Only the width may change; the height must keep the value set when the fill was made.
        EXPECT_FLOAT_EQ(bar->bloodBg()->Size().y, 0.12f);
        // Half a second outlasts the trail, so by then it must have reached the same clamped width
        // as the fill.
        m_App.RunSeconds(0.5);
        EXPECT_FLOAT_EQ(Width(bar->tweenBg()), c.width);
    }
    bar->UpdateBlood(RoleType::Role, 0.5f);
    EXPECT_FLOAT_EQ(Width(bar->bloodFg()), 0.5f);
    bar->UpdatePower(0.3f);
    EXPECT_FLOAT_EQ(Width(bar->powerFg()), 0.3f);
}

TEST_F(BattleViewTest, TheTrailFollowsAndARepeatedChangeRestartsItFromWhereItIs)
{
    BloodView* bar = MakeBar();
    bar->Init();
    bar->UpdateBlood(RoleType::Monster, 0.2f);
    // The trail has not moved yet: it starts from the full width and shrinks over the following
    // frames.
    EXPECT_FLOAT_EQ(Width(bar->tweenBg()), 1.0f);
    m_App.RunSeconds(0.1);
    const float partWay = Width(bar->tweenBg());
    EXPECT_LT(partWay, 1.0f);
    EXPECT_GT(partWay, 0.2f);
    // The new target arrives while the trail is still on its way from 1 to 0.2.
    bar->UpdateBlood(RoleType::Monster, 0.6f);
    m_App.RunFrames(1);
    const float restarted = Width(bar->tweenBg());
    // The tolerance leaves room for the one frame of movement since the restart.
    EXPECT_NEAR(restarted, partWay, 0.1f);
    m_App.RunSeconds(0.4);
    // Ending at exactly 0.6 also shows that the first run toward 0.2 no longer writes to the
    // trail.
    EXPECT_FLOAT_EQ(Width(bar->tweenBg()), 0.6f);
}

TEST_F(BattleViewTest, ABarWithoutSomeFillsIgnoresThem)
{
    // The object has no children at all, so every fill lookup comes back null and each call has to
    // cope with that.
    GameObject* root = GameObject::Create("Empty");
    auto* bar = root->AddComponent<BloodView>();
    bar->Init();
    bar->Active(RoleType::Role);
    bar->UpdateBlood(RoleType::Role, 0.5f);
    bar->UpdatePower(0.5f);
    EXPECT_EQ(bar->bloodFg(), nullptr);

    // With only the trail missing, the remaining fills must still be updated.
    BloodView* noTrail = MakeBar(false);
    noTrail->Init();
    noTrail->UpdateBlood(RoleType::Role, 0.5f);
    EXPECT_FLOAT_EQ(Width(noTrail->bloodFg()), 0.5f);
}

TEST_F(BattleViewTest, TheBarEntityFollowsItsUnitAndClampsItsProgress)
{
    GameObject* unit = GameObject::Create("Monster");
    unit->GetTransform()->SetPosition(engine::Vector3{2, 1, 0});
    BloodView* bar = MakeBar();
    BloodEntity entity(41);
    entity.Mediate(bar);
    EXPECT_TRUE(entity.Inited());
    EXPECT_EQ(entity.view(), bar);
    entity.Init(unit->GetTransform(), engine::Vector3{0, 2, 0}, RoleType::Monster);
    EXPECT_EQ(entity.roleType, RoleType::Monster);
    // The bar's position is the unit's plus the offset: (2, 1) and (0, 2) give (2, 3). Init places
    // it at once, before any Update.
    EXPECT_EQ(bar->GetTransform()->Position(), (engine::Vector3{2, 3, 0}));
    EXPECT_TRUE(bar->bloodBg()->GetGameObject()->ActiveSelf());

    unit->GetTransform()->SetPosition(engine::Vector3{-1, 1, 0});
    // The bar does not move with the unit by itself; Update copies the position again, here (-1,
    // 1) plus (0, 2).
    entity.Update();
    EXPECT_EQ(bar->GetTransform()->Position(), (engine::Vector3{-1, 3, 0}));

    entity.UpdateBlood(1.8f);
    EXPECT_FLOAT_EQ(Width(bar->bloodBg()), 1.0f);
    entity.UpdateBlood(-0.2f);
    EXPECT_FLOAT_EQ(Width(bar->bloodBg()), 0.0f);

    entity.Active(false);
    EXPECT_FALSE(bar->GetGameObject()->ActiveSelf());
    entity.Active(true);
    EXPECT_TRUE(bar->GetGameObject()->ActiveSelf());

    // The unit goes first: the bar stays where it was.
    GameObject::Destroy(unit);
    // The frame lets the destruction take effect before the entity looks at its target again.
    m_App.RunFrames(1);
    entity.Update();
    EXPECT_EQ(entity.followTarget(), nullptr);
    // Dispose has to work after the target has gone, since the unit and its bar can end in either
    // order.
    entity.Dispose();
    EXPECT_TRUE(entity.Disposed());
}

namespace
{

// Plain pointers into the scene; the setup does not own the camera or the view.
struct NumberSetup
{
    engine::Camera* camera = nullptr;
    NumberView* view = nullptr;
};

// The number has a Canvas of its own inside the outer one, which gives it its own sorting layer
// and order. The view is added last, after the text it looks up.
NumberSetup MakeNumber()
{
    NumberSetup setup;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    setup.camera = cameraObject->AddComponent<engine::Camera>();
    setup.camera->SetOrthographicSize(9.6f);
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* number = GameObject::CreateUI("NumberView", canvas);
    number->AddComponent<engine::Canvas>();
    number->AddComponent<MyText>();
    setup.view = number->AddComponent<NumberView>();
    return setup;
}

} // namespace

TEST_F(BattleViewTest, NumbersShowInTheirColourAndTakeOrdersByFlight)
{
    NumberSetup setup = MakeNumber();
    NumberEntity entity(51);
    entity.Mediate(setup.view);
    EXPECT_EQ(setup.view->GetGameObject()->GetComponent<engine::Canvas>()->SortingLayerName(), "UI");

    std::vector<int> finished;
    // The handler stores the index as it stands at the moment of the report, not as it was when
    // the number was shown.
    auto finish = [&finished](NumberEntity* shown) { finished.push_back(shown->ShowIndex()); };
    std::vector<int> orders;
    // No frame runs between the three calls, so all three flights are in the air together and take
    // the orders 0, 1 and 2.
    for (int i = 0; i < 3; ++i)
    {
        entity.Show("12", NumType::Whilte, engine::Vector3{0, 0, 0}, finish);
        orders.push_back(setup.view->OrderInLayer());
    }
    EXPECT_EQ(orders, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(setup.view->numberTxt()->Text(), "12");
    EXPECT_FLOAT_EQ(setup.view->numberTxt()->FontSize(), 40.0f);

    while (finished.empty())
        m_App.RunFrames(1);
    // The count drops before the handler is called: three flights were up, one landed, and the
    // handler already sees 2.
    EXPECT_EQ(finished.front(), 2);
    entity.Show("99", NumType::Red, engine::Vector3{0, 0, 0}, finish);
    // Two flights are still up, so the fourth number takes order 2, which the last of the first
    // three had used.
    EXPECT_EQ(setup.view->OrderInLayer(), 2);
    EXPECT_EQ(setup.view->numberTxt()->Color(), NumberEntity::GetColor(NumType::Red));
    m_App.RunSeconds(1.0);
    // Three flights and the later one make four reports, and the index is back at 0 once none is
    // left.
    EXPECT_EQ(finished.size(), 4u);
    EXPECT_EQ(entity.ShowIndex(), 0);
}

TEST_F(BattleViewTest, NumberColoursAreRedOnlyForCrits)
{
    EXPECT_EQ(NumberEntity::GetColor(NumType::Red), (engine::Color{1, 0, 0, 1}));
    for (NumType type : {NumType::Whilte, NumType::RecoverHp, NumType::MissOrReduceHurt})
        EXPECT_EQ(NumberEntity::GetColor(type), engine::Color::White());
}

TEST_F(BattleViewTest, ANumberRisesFromItsBattlePositionOnTheScreen)
{
    NumberSetup setup = MakeNumber();
    NumberEntity entity(52);
    entity.Mediate(setup.view);
    const engine::Vector3 pos{1.0f, -2.0f, 0.0f};
    bool done = false;
    entity.Show("5", NumType::Whilte, pos, [&done](NumberEntity*) { done = true; });
    // The start is compared before any frame has run, so Show itself must place the number at the
    // screen point of its battle position.
    const engine::Vector2 start = engine::RectTransformUtility::WorldToScreenPoint(setup.camera, pos);
    EXPECT_NEAR(setup.view->Position().x, start.x, 1e-2f);
    EXPECT_NEAR(setup.view->Position().y, start.y, 1e-2f);
    while (!done)
        m_App.RunFrames(1);
    // The end height is checked as a range, at least 0.8 and less than 1.5 world units above the
    // start. From y -2 that is -1.2 up to -0.5, converted to the screen by the same camera.
    const float low =
        engine::RectTransformUtility::WorldToScreenPoint(setup.camera, pos + engine::Vector3{0, 0.8f, 0}).y;
    const float high =
        engine::RectTransformUtility::WorldToScreenPoint(setup.camera, pos + engine::Vector3{0, 1.5f, 0}).y;
    EXPECT_NEAR(setup.view->Position().x, start.x, 1e-2f);
    EXPECT_GE(setup.view->Position().y, low - 1e-2f);
    EXPECT_LT(setup.view->Position().y, high);
}

TEST_F(BattleViewTest, ANumberEntityThatGoesMidFlightReportsToNobody)
{
    NumberSetup setup = MakeNumber();
    int finished = 0;
    {
        NumberEntity entity(53);
        entity.Mediate(setup.view);
        entity.Show("5", NumType::Whilte, engine::Vector3{}, [&finished](NumberEntity*) { ++finished; });
        // The entity is disposed and then leaves its scope with the flight unfinished. The counter
        // is declared outside the block so that it can still be read after the frames that would
        // have ended the flight.
        entity.Dispose();
    }
    m_App.RunSeconds(1.0);
    EXPECT_EQ(finished, 0);
}

TEST_F(BattleViewTest, AScreenDrivenNumberViewGetsNoFrameHooks)
{
    NumberSetup setup = MakeNumber();
    // Init with null still finds the text and the rect but leaves the view not inited, so it can
    // be used without an entity.
    setup.view->Init(nullptr);
    EXPECT_FALSE(setup.view->Inited());
    ASSERT_NE(setup.view->numberTxt(), nullptr);
    ASSERT_NE(setup.view->rectTransform(), nullptr);
    // Without an entity the caller supplies what the entity would otherwise choose: size 40, the
    // colour and the order 3.
    setup.view->Show("7", engine::Vector3{}, 40, engine::Color::White(), 3);
    EXPECT_EQ(setup.view->numberTxt()->Text(), "7");
    EXPECT_EQ(setup.view->OrderInLayer(), 3);

    GameObject* holder =
        GameObject::CreateUI("Holder", setup.view->GetTransform()->Parent()->GetGameObject());
    holder->GetTransform()->SetLocalScale(engine::Vector3{2, 2, 2});
    setup.view->SetParent(holder->GetTransform());
    EXPECT_EQ(setup.view->GetTransform()->Parent(), holder->GetTransform());
    // SetParent resets the local scale to one, so the number takes on the holder's scale of 2.
    // Keeping its former size under that parent would have needed a local scale of 0.5.
    EXPECT_EQ(setup.view->GetTransform()->LocalScale(), engine::Vector3::One());
}
