/*
 * Shows that a routine can co_await a content handle: it is suspended in the frame that asks for
 * the load and resumes in the next one with the loaded asset.
 */
#include "ContentTestSupport.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/JsonAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

namespace
{

using engine::ContentSystem;
using engine::JsonAsset;

class ConfigReader : public engine::Component
{
public:
    void Start() override { StartRoutine(Read()); }

    engine::Routine Read()
    {
        std::shared_ptr<JsonAsset> config = co_await ContentSystem::LoadAsync<JsonAsset>("Config");
        // The three values stay distinct: 0.0 means not resumed yet or no "speed" key, -1.0 means
        // the load gave null, and the fixture's 2.5 means success.
        speed = config ? config->Json().value("speed", 0.0) : -1.0;
    }

    double speed = 0.0;
};

class ContentRoutineTest : public content_test::ContentSystemTestBase
{
protected:
    void SetUp() override
    {
        engine::Runtime::Reset();
        ASSERT_TRUE(ContentSystem::Initialize(content_test::FixtureRoot("basic")));
    }
    void TearDown() override
    {
        engine::Runtime::Reset();
        content_test::ContentSystemTestBase::TearDown();
    }
};

TEST_F(ContentRoutineTest, RoutineWaitsForAHandleAndGetsItsResult)
{
    auto* reader = engine::GameObject::Create("Reader")->AddComponent<ConfigReader>();
    engine::Runtime::Frame(1.0f / 60.0f); // Start asks for the load
    EXPECT_EQ(reader->speed, 0.0);
    engine::Runtime::Frame(1.0f / 60.0f); // the content slot completes it; the routine resumes
    EXPECT_EQ(reader->speed, 2.5);
}

} // namespace
