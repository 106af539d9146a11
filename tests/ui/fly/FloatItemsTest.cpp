/*
 * Drives the controller that sends bursts of icons from one point to another, and checks its pool,
 * timing, callbacks and sorting layer. FloatTo takes resting icons, makes more when too few rest,
 * and each goes back hidden when it lands; RestingCount gives the idle ones, while Icons() also
 * finds those in flight. Tests move time on with RunSeconds and stop shortly before and after a
 * landing to pin its moment. Icon i in a burst of n lands after 0.06 i + 0.3 + (i + 1) * duration
 * / n seconds.
 */
#include "ui/panels/UiTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "ui/fly/UIFloatItem.h"
#include "ui/fly/UIFloatItemsCtl.h"

#include <gtest/gtest.h>

#include <vector>

namespace panels_test
{
namespace
{

class FloatItemsTest : public UiTestFixture
{
protected:
    void SetUp() override
    {
        UiTestFixture::SetUp();
        m_Root = engine::GameObject::CreateUI("HubCanvas");
        // Order 10 is the base that SetOrder is measured from: 12 above it, 8 below it.
        m_Root->AddComponent<engine::Canvas>()->SetSortingOrder(10);
        engine::GameObject* object = Make("fly/FloatItems", m_Root);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use m_Ctl
        // without checking it.
        ASSERT_NE(object, nullptr);
        m_Ctl = object->GetComponent<UIFloatItemsCtl>();
        ASSERT_NE(m_Ctl, nullptr);
        RunFrames(1);
    }

    // The icons made from the template (not the template itself).
    std::vector<UIFloatItem*> Icons() const
    {
        std::vector<UIFloatItem*> icons;
        // The pooled icons are siblings of the template. Walking the parent's children afresh on
        // each call also finds icons that a later burst added.
        for (engine::GameObject* child : m_Ctl->ItemPrefab->Parent()->Children())
            if (child != m_Ctl->ItemPrefab)
                if (UIFloatItem* icon = child->GetComponent<UIFloatItem>()) icons.push_back(icon);
        return icons;
    }

    std::string Layer() const { return m_Ctl->Canvas()->SortingLayerName(); }

    engine::GameObject* m_Root = nullptr;
    UIFloatItemsCtl* m_Ctl = nullptr;
};

TEST_F(FloatItemsTest, CreationMakesTheHiddenPool)
{
    EXPECT_EQ(m_Ctl->RestingCount(), 10u);
    EXPECT_EQ(Icons().size(), 10u);
    EXPECT_EQ(m_Ctl->ItemPrefab->GetTransform()->LocalScale(), engine::Vector3::Zero());
    for (const UIFloatItem* icon : Icons())
    {
        EXPECT_EQ(icon->GetTransform()->LocalScale(), engine::Vector3::Zero());
        // rfind with start 0 can match only at the front, so this tests that the name begins with
        // "Float".
        EXPECT_EQ(icon->GetGameObject()->Name().rfind("Float", 0), 0u);
    }
}

TEST_F(FloatItemsTest, IconsLandOnScheduleAndTheFirstCallsFinish)
{
    // The callbacks hold this by reference, so it has to outlive both bursts.
    int finished = 0;
    const engine::Vector3 start{0.0f, 0.0f, 0.0f};
    const engine::Vector3 end{3.0f, 5.0f, 0.0f};
    m_Ctl->FloatTo(
        3, start, end, 1.0f, [&finished] { ++finished; }, false, 0.0f, false);
    EXPECT_EQ(m_Ctl->RestingCount(), 7u);
    EXPECT_EQ(Layer(), "UI");

    // Icon i lands 0.06 i + 0.3 + (i + 1) / 3 seconds after the call: 0.63, 1.03, 1.42.
    struct Check
    {
        // Seconds since the FloatTo call, not since the previous check.
        double until;
        int finished;
        std::size_t resting;
    };
    double now = 0.0;
    // Each pair of checks lies on either side of a landing. The callback runs at the first landing
    // only, so finished stays 1 while the resting count climbs to 10.
    for (const Check& check : std::vector<Check>{
             {0.58, 0, 7}, {0.70, 1, 8}, {0.98, 1, 8}, {1.08, 1, 9}, {1.37, 1, 9}, {1.48, 1, 10}})
    {
        // RunSeconds takes a span, so the second check runs 0.70 - 0.58 = 0.12 s more.
        RunSeconds(check.until - now);
        now = check.until;
        EXPECT_EQ(finished, check.finished) << now;
        EXPECT_EQ(m_Ctl->RestingCount(), check.resting) << now;
    }
    // Every icon landed on the counter and is hidden again.
    for (const UIFloatItem* icon : Icons())
    {
        EXPECT_FALSE(icon->floating);
        EXPECT_EQ(icon->GetTransform()->LocalScale(), engine::Vector3::Zero());
    }

    // A second burst reuses the kept burst tweens and icons.
    m_Ctl->FloatTo(
        2, start, end, 0.5f, [&finished] { ++finished; }, false, 0.0f, false);
    // Icon 1 lands last, at 0.06 + 0.3 + 0.5 = 0.86 s.
    RunSeconds(1.0);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(m_Ctl->RestingCount(), 10u);
    EXPECT_EQ(Icons().size(), 10u);
}

TEST_F(FloatItemsTest, IconFliesAnArcAboveTheLine)
{
    UIFloatItem* icon = Icons().front();
    int landed = 0;
    icon->FloatTo(
        {0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, 1.0f, [&landed] { ++landed; }, 2.0f, 0.0f);
    RunSeconds(0.5);
    // At half time the icon is halfway along x and at the arc's full height of 2 above the line y
    // = 0.
    EXPECT_NEAR(icon->GetTransform()->Position().x, 2.0f, 0.1f);
    EXPECT_NEAR(icon->GetTransform()->Position().y, 2.0f, 0.05f);
    RunSeconds(0.55);
    EXPECT_EQ(landed, 1);
    EXPECT_FALSE(icon->floating);
    EXPECT_NEAR(icon->GetTransform()->Position().x, 4.0f, 0.1f);
    // The icon drops its callback after landing, so its next flight cannot run the old one again.
    EXPECT_FALSE(icon->finishEvent);
}

TEST_F(FloatItemsTest, BurstIsCappedAtInitCount)
{
    int finished = 0;
    // 25 is cut to 10, and the interval comes from the cut count. With 25 the first icon would
    // land at 0.3 + 1 / 25 = 0.34 s, and the check at 0.35 s would already see it finished.
    m_Ctl->FloatTo(
        25, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, 1.0f, [&finished] { ++finished; }, false, 0.5f, false);
    EXPECT_EQ(m_Ctl->RestingCount(), 0u);
    EXPECT_EQ(Icons().size(), 10u);
    // interval = 1 / 10: the first icon lands after 0.3 + 0.1 s.
    RunSeconds(0.35);
    EXPECT_EQ(finished, 0);
    RunSeconds(0.1);
    EXPECT_EQ(finished, 1);
    // Icon 9 lands last, at 0.54 + 0.3 + 1.0 = 1.84 s; this takes the clock to 2.45 s.
    RunSeconds(2.0);
    EXPECT_EQ(m_Ctl->RestingCount(), 10u);
}

TEST_F(FloatItemsTest, OverlappingBurstsGrowThePool)
{
    m_Ctl->FloatTo(8, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, 1.0f, {}, false, 0.0f, false);
    // The first burst leaves two icons resting, so this one uses those and makes three more: 10 +
    // 3 = 13. The extra icons stay in the pool.
    m_Ctl->FloatTo(5, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, 1.0f, {}, false, 0.0f, false);
    EXPECT_EQ(Icons().size(), 13u);
    RunSeconds(2.5);
    EXPECT_EQ(m_Ctl->RestingCount(), 13u);
}

TEST_F(FloatItemsTest, BurstOfNoIconsStillFinishes)
{
    int finished = 0;
    // With no icon to land, the callback runs inside FloatTo itself: it is checked before any time
    // passes. A negative count behaves the same.
    m_Ctl->FloatTo(
        0, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, 1.0f, [&finished] { ++finished; }, true, 0.0f, true);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(m_Ctl->RestingCount(), 10u);
    m_Ctl->FloatTo(
        -2, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, 1.0f, [&finished] { ++finished; }, false, 0.0f, false);
    EXPECT_EQ(finished, 2);
}

TEST_F(FloatItemsTest, TopLayerDuringTheBurstAndBackWhenTheLastLands)
{
    m_Ctl->FloatTo(2, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, 0.4f, {}, true, 0.0f, true);
    EXPECT_EQ(Layer(), "TopUI");
    // Icon 0 lands at 0.5 s, icon 1 at 0.06 + 0.3 + 0.4 = 0.76 s.
    RunSeconds(0.6);
    EXPECT_EQ(Layer(), "TopUI");
    RunSeconds(0.3);
    EXPECT_EQ(Layer(), "UI");

    // One icon: the layer is not recovered.
    m_Ctl->FloatTo(1, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, 0.4f, {}, true, 0.0f, true);
    // The single icon lands at 0.3 + 0.4 = 0.7 s, well within this second.
    RunSeconds(1.0);
    EXPECT_EQ(Layer(), "TopUI");
}

TEST_F(FloatItemsTest, SetOrderIsTwoAboveOrBelowTheRootCanvas)
{
    m_Ctl->SetOrder(true);
    EXPECT_EQ(m_Ctl->Canvas()->SortingOrder(), 12);
    m_Ctl->SetOrder(false);
    EXPECT_EQ(m_Ctl->Canvas()->SortingOrder(), 8);
}

} // namespace
} // namespace panels_test
