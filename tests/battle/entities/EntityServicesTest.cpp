// The fighting units check their required services once at Init; one that lacks them does not
// start, so its frames, its model's events and the stage's calls do nothing.

#include "tests/battle/entities/EntityFixture.h"

#include "battle/entities/monsters/GoldMonsterEntity.h"
#include "battle/entities/monsters/MonsterEntity.h"
#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "support/LogCapture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace entity_test
{
namespace
{

struct UnitCase
{
    std::string owner;
    std::function<std::unique_ptr<GameEntity>(std::int32_t guid)> make;
};

template <class T> UnitCase Unit(std::string owner)
{
    return {std::move(owner), [](std::int32_t guid) { return std::make_unique<T>(guid); }};
}

using EntityServicesTest = EntityFixture;

TEST_F(EntityServicesTest, MissingRequiredServicesAreLoggedOnceAndTheUnitDoesNotStart)
{
    const std::vector<UnitCase> units = {Unit<RoleEntity>("RoleEntity"), Unit<MonsterEntity>("MonsterEntity"),
                                         Unit<GoldMonsterEntity>("MonsterEntity")};
    std::int32_t guid = 987650;
    for (const UnitCase& unit : units)
    {
        SCOPED_TRACE(unit.owner);
        Injection::Context context;
        context.Install({&Tables()});
        std::unique_ptr<GameEntity> made = unit.make(++guid);
        Injection::Injector(context).Inject(made.get());
        testing_support::LogCapture log;
        made->Init();
        made->Show();
        std::vector<std::string> errors;
        const std::string owner = unit.owner + " " + std::to_string(guid);
        for (const std::string& line : log.Errors())
            if (line.find(owner) != std::string::npos) errors.push_back(line);
        ASSERT_EQ(errors.size(), 1u) << owner;
        for (const char* name : {"Timer", "UserMgr", "EntityMgr", "ModelMgr", "PoolMgr"})
            EXPECT_NE(errors[0].find(name), std::string::npos) << errors[0] << " does not name " << name;
        EXPECT_FALSE(made->Inited());
        // Asked from outside, a unit that did not start has no target, no automatic skills
        // and no hit to deal.
        EXPECT_EQ(made->TargetModel(), nullptr);
        EXPECT_FALSE(made->SkillAuto());
        made->HurtALlTarget(1.0, false);
        made->Update();
        made->FindEnemy();
        made->Hide();
        made->Dispose();
    }
}

} // namespace
} // namespace entity_test
