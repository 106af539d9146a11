/*
 * Tests the GameHelper functions that match models with entities by guid and that order entities
 * by the x of their views. Models come from m_Models and entities from Create, and a pair is made
 * by creating the entity with its model's guid. Null arguments are tried for each function, since
 * they have a defined answer: null, not alive, or last in the order.
 */
#include "tables/rules/GameHelperEntities.h"

#include "../../core/entities/EntitiesFixture.h"
#include "core/models/ModelBase.h"
#include "core/models/ModelInitPropBase.h"
#include "core/timer/Timer.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace pools_test
{
namespace
{

using GameEnum = ::GameEnum;
using LumoFrameWork::EntityBase;

// Adds nothing to EntityBase; it and OtherEntity differ only in type, which is what the typed
// look-up has to tell apart.
class UnitEntity : public EntityBase
{
public:
    using EntityBase::EntityBase;
};

class OtherEntity : public EntityBase
{
public:
    using EntityBase::EntityBase;
};

// A battle model as the battle has it: a death flag.
class FightModel : public LumoFrameWork::ModelBase
{
public:
    bool Disposed() const override { return false; }
    void SetDisposed(bool) override {}
    // Keeps the guid alone; the properties are not used.
    void Init(std::int32_t newGuid, const std::shared_ptr<LumoFrameWork::ModelInitPropBase>&) override
    {
        guid = newGuid;
    }
    void Dispose() override {}
    bool isDie = false;
};

using GameHelperEntitiesTest = EntitiesFixture;

TEST_F(GameHelperEntitiesTest, ModelsAndEntitiesFindEachOtherByGuid)
{
    // The cast gives the null pointer a type, so the constructor taking a table is chosen.
    auto props = std::make_shared<LumoFrameWork::ModelInitPropBase>(static_cast<const BaseTable*>(nullptr));
    FightModel* model = m_Models.CreateModel<FightModel>(props);
    ASSERT_NE(model, nullptr);
    UnitEntity* entity = Create<UnitEntity>(model->Guid());
    ASSERT_NE(entity, nullptr);

    EXPECT_EQ(GameHelper::GetModel<FightModel>(&m_Models, entity), model);
    EXPECT_EQ(GameHelper::GetModel<FightModel>(&m_Models, nullptr), nullptr);
    EXPECT_EQ((GameHelper::GetEntity<UnitEntity>(&m_Entities, model)), entity);
    EXPECT_EQ((GameHelper::GetEntity<OtherEntity>(&m_Entities, model)), nullptr)
        << "not of the family asked for";
    // A bare nullptr has no model type to deduce, so both template arguments are spelled out.
    EXPECT_EQ((GameHelper::GetEntity<UnitEntity, FightModel>(&m_Entities, nullptr)), nullptr);

    EXPECT_TRUE(GameHelper::Alive(model));
    model->isDie = true;
    EXPECT_FALSE(GameHelper::Alive(model));
    EXPECT_FALSE(GameHelper::Alive<FightModel>(nullptr));
}

TEST_F(GameHelperEntitiesTest, EntitiesOrderByTheXOfTheirViews)
{
    UnitEntity* a = Create<UnitEntity>(30001);
    UnitEntity* b = Create<UnitEntity>(30002);
    UnitEntity* c = Create<UnitEntity>(30003);
    ASSERT_NE(c, nullptr);
    a->View()->SetPosition({2.0f, 0.0f, 0.0f});
    b->View()->SetPosition({-1.0f, 0.0f, 0.0f});
    c->View()->SetPosition({2.0005f, 0.0f, 0.0f});

    // The difference in thousandths: 2.0 - (-1.0) = 3.0 gives 3000. For a and c it is 2.0 -
    // 2.0005, half a thousandth, which becomes 0.
    EXPECT_EQ(GameHelper::CompareByViewX(a, b), 3000);
    EXPECT_EQ(GameHelper::CompareByViewX(b, a), -3000);
    EXPECT_EQ(GameHelper::CompareByViewX(a, c), 0) << "closer than 0.001 compares equal";
    EXPECT_EQ(GameHelper::CompareByViewX(a, nullptr), -1) << "an entity without a view comes last";
    EXPECT_EQ(GameHelper::CompareByViewX(nullptr, a), 1);

    std::vector<EntityBase*> order{nullptr, a, c, b};
    // std::sort needs a consistent strict order, so the null entity and the near-equal a and c
    // must be ranked as well.
    std::sort(order.begin(), order.end(), GameHelper::ViewXLess);
    EXPECT_EQ(order, (std::vector<EntityBase*>{b, a, c, nullptr}));

    // NaN compares false with every number, so a plain less-than would say false both ways. The
    // NaN view has to come after the real one.
    c->View()->SetPosition({std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f});
    EXPECT_FALSE(GameHelper::ViewXLess(c, a));
    EXPECT_TRUE(GameHelper::ViewXLess(a, c));
}

} // namespace
} // namespace pools_test
