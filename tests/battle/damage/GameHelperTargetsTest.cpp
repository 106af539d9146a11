/*
 * Checks how battle targets are picked by position: all within a reach, the nearest, the farthest,
 * and whether one is on screen. Each test places entities through the fixture, passes raw pointers
 * to the helper templates and compares the pointers that come back. Null and disposed entries are
 * mixed into the candidates to show that they are passed over.
 */
#include "battle/damage/GameHelperTargets.h"

#include "core/entities/EntityBase.h"
#include "core/entities/ViewBase.h"
#include "engine/core/GameObject.h"
#include "support/HeadlessApp.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

class PlainEntity final : public LumoFrameWork::EntityBase
{
public:
    using EntityBase::EntityBase;
};

// Entities with views at chosen positions on a headless engine.
class GameHelperTargetsTest : public ::testing::Test
{
protected:
    // Ids start at 1 and the object names at Unit0. The fixture owns the entity, so the returned
    // pointer stays valid until the test ends, even after Dispose.
    PlainEntity* At(float x, float y = 0.0f)
    {
        auto entity = std::make_unique<PlainEntity>(static_cast<std::int32_t>(m_Entities.size() + 1));
        auto* view = engine::GameObject::Create("Unit" + std::to_string(m_Entities.size()))
                         ->AddComponent<LumoFrameWork::ViewBase>();
        entity->Mediate(view);
        view->SetPosition({x, y, 0.0f});
        m_Entities.push_back(std::move(entity));
        return m_Entities.back().get();
    }

    // Declared before the entities so that it is destroyed after them; their views live on its
    // engine.
    testing_support::HeadlessApp m_App;
    std::vector<std::unique_ptr<PlainEntity>> m_Entities;
};

TEST_F(GameHelperTargetsTest, InDistanceKeepsTheLiveEntitiesInReachSortedByX)
{
    PlainEntity* from = At(0, 0);
    PlainEntity* far = At(10, 0);
    PlainEntity* onTheEdge = At(3, 4); // exactly 5 away
    PlainEntity* behind = At(-1, 0);
    PlainEntity* near = At(1, 0);
    PlainEntity* gone = At(2, 0);
    gone->Dispose();
    const std::vector<PlainEntity*> targets{far, onTheEdge, nullptr, behind, gone, near, from};
    const std::vector<PlainEntity*> got = GameHelper::GetInDisEntity(from, 5.0f, targets);
    // The reach includes its edge, as 3-4-5 gives exactly 5, and the searching entity itself
    // counts at distance 0. By x the order is -1, 0, 1, 3.
    EXPECT_EQ(got, (std::vector<PlainEntity*>{behind, from, near, onTheEdge}));
    EXPECT_TRUE(GameHelper::GetInDisEntity(from, 0.5f, std::vector<PlainEntity*>{far}).empty());

    from->Dispose();
    EXPECT_TRUE(GameHelper::GetInDisEntity(from, 100.0f, targets).empty());
    // A bare nullptr carries no entity type to deduce, so the template argument is written out.
    EXPECT_TRUE(GameHelper::GetInDisEntity<PlainEntity>(nullptr, 100.0f, targets).empty());
}

TEST_F(GameHelperTargetsTest, EntitiesLessThanAThousandthApartInXAreBothKept)
{
    PlainEntity* from = At(0, 0);
    PlainEntity* a = At(2.0005f, 0);
    PlainEntity* b = At(2.0f, 0);
    // 2.0005 and 2.0 differ by 0.0005, which the comparison treats as equal. A result that used it
    // to tell entities apart would lose one of the two.
    EXPECT_EQ(GameHelper::CompareByViewX(a, b), 0);
    std::vector<PlainEntity*> got = GameHelper::GetInDisEntity(from, 7.0f, std::vector<PlainEntity*>{a, b});
    // Equal entities may come in either order, so both lists are sorted by address before they are
    // compared.
    std::sort(got.begin(), got.end());
    std::vector<PlainEntity*> both{a, b};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(got, both);
}

TEST_F(GameHelperTargetsTest, TheNearestSkipsItselfTheIgnoredAndTheMissing)
{
    PlainEntity* from = At(0, 0);
    PlainEntity* a = At(3, 0);
    PlainEntity* b = At(0, -3); // as near as a, later in the list
    PlainEntity* c = At(1, 1);
    PlainEntity* d = At(5, 0);
    // The searcher is in the list at distance 0 and must not win. Of a and b, both 3 away, the
    // first listed is taken.
    EXPECT_EQ(GameHelper::GetNearEntity(from, std::vector<PlainEntity*>{from, nullptr, a, b, d}), a);
    EXPECT_EQ(GameHelper::GetNearEntity(from, std::vector<PlainEntity*>{a, b, c, d}), c);
    const std::vector<PlainEntity*> ignore{c, a};
    // Without c (about 1.41 away) and a (3 away), b at 3 beats d at 5.
    EXPECT_EQ(GameHelper::GetNearEntity(from, std::vector<PlainEntity*>{a, b, c, d}, &ignore), b);
    EXPECT_EQ(GameHelper::GetNearEntity(from, std::vector<PlainEntity*>{}), nullptr);
    EXPECT_EQ(GameHelper::GetNearEntity<PlainEntity>(nullptr, std::vector<PlainEntity*>{a}), nullptr);
    EXPECT_EQ(GameHelper::GetNearEntity(from, std::vector<PlainEntity*>{from}), nullptr);
}

TEST_F(GameHelperTargetsTest, TheFarthestIsLiveAndNeverAtDistanceZero)
{
    PlainEntity* from = At(0, 0);
    PlainEntity* a = At(4, 0);
    PlainEntity* b = At(0, 4); // as far as a, later in the list
    PlainEntity* c = At(1, 0);
    PlainEntity* same = At(0, 0);
    PlainEntity* gone = At(9, 0);
    gone->Dispose();
    // The disposed entity at 9 would be farthest if it counted; a and b tie at 4 and the first
    // listed wins.
    EXPECT_EQ(GameHelper::GetFarEntity(from, std::vector<PlainEntity*>{c, a, b, gone, nullptr}), a);
    EXPECT_EQ(GameHelper::GetFarEntity(from, std::vector<PlainEntity*>{same, from}), nullptr);
    EXPECT_EQ(GameHelper::GetFarEntity(from, std::vector<PlainEntity*>{}), nullptr);
    from->Dispose();
    EXPECT_EQ(GameHelper::GetFarEntity(from, std::vector<PlainEntity*>{a}), nullptr);
}

TEST_F(GameHelperTargetsTest, OnScreenIsAnXBelowFivePointFour)
{
    // The bound is strict and one-sided: 5.39 is on screen, 5.4 is not, and -20 still is.
    EXPECT_TRUE(GameHelper::InScreenRange(At(5.39f)));
    EXPECT_TRUE(GameHelper::InScreenRange(At(-20.0f)));
    EXPECT_FALSE(GameHelper::InScreenRange(At(5.4f)));
    EXPECT_FALSE(GameHelper::InScreenRange(At(8.0f)));
    EXPECT_FALSE(GameHelper::InScreenRange(nullptr));
    PlainEntity* gone = At(1.0f);
    gone->Dispose();
    EXPECT_FALSE(GameHelper::InScreenRange(gone));
}

} // namespace
