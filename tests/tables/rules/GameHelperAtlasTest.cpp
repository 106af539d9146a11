/*
 * Drives GameHelper's atlas loading and sprite look-up against an in-memory loader whose
 * asynchronous requests wait until the test releases them. A test fills the loader's asset map,
 * starts a load or a look-up, and then reads the cache back through GetSpriteAtlas or checks the
 * addresses the loader was asked for. The order of the Arrive calls stands for the order in which
 * real loads would finish. The cache belongs to GameHelper and not to the fixture, so it has to be
 * cleared around every test.
 */
#include "tables/rules/GameHelperAtlas.h"

#include "core/assets/IResLoader.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAtlas.h"
#include "support/LogCapture.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace
{

// Takes the names by value so that each can be moved into its placeholder sprite. Sprites are then
// found by these names.
std::shared_ptr<engine::SpriteAtlas> MakeAtlas(const std::string& name, std::vector<std::string> sprites)
{
    std::vector<std::shared_ptr<engine::Sprite>> list;
    for (auto& sprite : sprites)
        list.push_back(
            engine::Sprite::Placeholder(std::move(sprite), engine::Color::White(), {10.0f, 10.0f}));
    // An empty list of names is allowed and gives an atlas without sprites, enough for tests that
    // only count arrivals.
    return std::make_shared<engine::SpriteAtlas>(name, std::move(list));
}

// A loader that holds asynchronous requests until the test lets them arrive.
class FakeLoader final : public LumoFrameWork::IResLoader
{
public:
    // Read when a request is answered, not when it is made, so a test may add or replace an asset
    // while a request is pending.
    std::map<std::string, std::shared_ptr<engine::Asset>> assets;
    // Addresses in the order of the calls, repeats included, so tests can check both order and
    // number.
    std::vector<std::string> asyncAsked;
    std::vector<std::string> syncAsked;

    void UnLoadAsset(const std::string&) override {}

    // Completes the pending requests for the address (with nothing when it has no asset).
    void Arrive(const std::string& address)
    {
        // The list is moved out and its entry erased before any callback runs. A callback that
        // asks for the same address again then starts a new list instead of growing the one being
        // walked. An address nobody asked for gives an empty list, and nothing is called.
        auto pending = std::move(m_Pending[address]);
        m_Pending.erase(address);
        const auto it = assets.find(address);
        for (auto& request : pending)
        {
            if (it == assets.end())
                request.onFailed();
            else
                request.onComplete(it->second);
        }
    }

protected:
    std::shared_ptr<engine::Asset> LoadAsset(std::string_view address,
                                             const LumoFrameWork::AssetKind&) override
    {
        syncAsked.emplace_back(address);
        // The map compares std::string keys only, so the view has to be copied into a string for
        // the search.
        const auto it = assets.find(std::string(address));
        return it == assets.end() ? nullptr : it->second;
    }

    // Only stores the callbacks: nothing completes inside this call, even when the asset is
    // already there. That lets a test look at the state between request and arrival.
    void LoadAssetAsync(std::string_view address, const LumoFrameWork::AssetKind&, AnyCompletion onComplete,
                        bool, engine::Action<> onFailed) override
    {
        asyncAsked.emplace_back(address);
        m_Pending[std::string(address)].push_back({std::move(onComplete), std::move(onFailed)});
    }

private:
    struct Pending
    {
        AnyCompletion onComplete;
        engine::Action<> onFailed;
    };
    // Requests by address; several for one address queue up and are answered together, in order,
    // by one Arrive.
    std::map<std::string, std::vector<Pending>> m_Pending;
};

class GameHelperAtlasTest : public ::testing::Test
{
protected:
    // Cleared on both sides, so an atlas left by another test can't satisfy a look-up here and
    // none of these leaks out.
    void SetUp() override { GameHelper::ClearAtlasCache(); }
    void TearDown() override { GameHelper::ClearAtlasCache(); }

    void OfferAllAtlases()
    {
        m_Loader.assets["Chapter"] = MakeAtlas("Chapter", {"93101"});
        m_Loader.assets["Icon"] = MakeAtlas("Icon", {"1001", "white"});
        m_Loader.assets["Shop"] = MakeAtlas("Shop", {"4"});
    }

    FakeLoader m_Loader;
};

TEST_F(GameHelperAtlasTest, InitLoadsTheThreeAtlasesInOrderAndFinishesWhenAllAreIn)
{
    OfferAllAtlases();
    int finished = 0;
    GameHelper::InitAtlasAsync(&m_Loader, [&finished] { ++finished; });
    // All three requests are out before any has arrived, so no load waits for the one before it.
    EXPECT_EQ(m_Loader.asyncAsked, (std::vector<std::string>{"Chapter", "Icon", "Shop"}));

    m_Loader.Arrive("Icon");
    m_Loader.Arrive("Chapter");
    // Two of three are in, and not in the order asked. Icon can be read already, while the finish
    // callback waits for the last one.
    EXPECT_EQ(finished, 0);
    EXPECT_NE(GameHelper::GetSpriteAtlas(GameEnum::AtlasType::Icon), nullptr);
    EXPECT_EQ(GameHelper::GetSpriteAtlas(GameEnum::AtlasType::Shop), nullptr);
    m_Loader.Arrive("Shop");
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(GameHelper::GetSpriteAtlas(GameEnum::AtlasType::Shop)->Name(), "Shop");
}

TEST_F(GameHelperAtlasTest, AnAtlasThatDoesNotArriveIsNeitherCachedNorCounted)
{
    m_Loader.assets["Chapter"] = MakeAtlas("Chapter", {});
    m_Loader.assets["Shop"] = MakeAtlas("Shop", {});
    testing_support::LogCapture log;
    int finished = 0;
    GameHelper::InitAtlasAsync(&m_Loader, [&finished] { ++finished; });
    m_Loader.Arrive("Chapter");
    // No asset stands under Icon, so Arrive takes the failure path. The count stops at two of
    // three and finish is not called, even after Shop arrives.
    m_Loader.Arrive("Icon");
    m_Loader.Arrive("Shop");
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(GameHelper::GetSpriteAtlas(GameEnum::AtlasType::Icon), nullptr);
    EXPECT_TRUE(log.HasError("atlas \"Icon\" failed to load"));
}

TEST_F(GameHelperAtlasTest, WithoutFinishNothingIsCalledAndWithoutALoaderNothingIsAsked)
{
    OfferAllAtlases();
    GameHelper::InitAtlasAsync(&m_Loader);
    for (const char* address : {"Chapter", "Icon", "Shop"})
        m_Loader.Arrive(address);
    EXPECT_NE(GameHelper::GetSpriteAtlas(GameEnum::AtlasType::Chapter), nullptr);

    testing_support::LogCapture log;
    // The callback itself fails the test if it is ever run.
    GameHelper::InitAtlasAsync(nullptr, [] { FAIL() << "no loader, no finish"; });
    EXPECT_TRUE(log.HasError("no loader"));
}

TEST_F(GameHelperAtlasTest, ASecondLoadOfACachedTypeKeepsTheFirstAtlas)
{
    OfferAllAtlases();
    GameHelper::InitAtlasAsync(&m_Loader);
    for (const char* address : {"Chapter", "Icon", "Shop"})
        m_Loader.Arrive(address);
    const auto first = GameHelper::GetSpriteAtlas(GameEnum::AtlasType::Icon);

    // A different atlas under the same address: comparing pointers at the end shows which of the
    // two the cache holds.
    m_Loader.assets["Icon"] = MakeAtlas("Icon", {"other"});
    int finished = 0;
    GameHelper::InitAtlasAsync(&m_Loader, [&finished] { ++finished; });
    // Arrive does nothing for an address without a pending request, so this loop works whether or
    // not a cached type is asked for again.
    for (const char* address : {"Chapter", "Icon", "Shop"})
        m_Loader.Arrive(address);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(GameHelper::GetSpriteAtlas(GameEnum::AtlasType::Icon), first);
}

TEST_F(GameHelperAtlasTest, SpriteLookUpLoadsAnUncachedAtlasAtOnce)
{
    OfferAllAtlases();
    const auto sprite = GameHelper::GetSpriteAtlas(&m_Loader, "1001", GameEnum::AtlasType::Icon);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Name(), "1001");
    EXPECT_EQ(m_Loader.syncAsked, (std::vector<std::string>{"Icon"}));

    // Cached now: no second load, and a missing sprite is none.
    EXPECT_EQ(GameHelper::GetSpriteAtlas(&m_Loader, "nope", GameEnum::AtlasType::Icon), nullptr);
    // A null loader is enough here because the atlas is already cached and the loader isn't
    // needed.
    EXPECT_EQ(GameHelper::GetSpriteAtlas(nullptr, "white", GameEnum::AtlasType::Icon)->Name(), "white");
    EXPECT_EQ(m_Loader.syncAsked.size(), 1u);
}

TEST_F(GameHelperAtlasTest, AnAtlasThatCannotBeLoadedGivesNoSpriteAndIsNotCached)
{
    EXPECT_EQ(GameHelper::GetSpriteAtlas(&m_Loader, "4", GameEnum::AtlasType::Shop), nullptr);
    EXPECT_EQ(GameHelper::GetSpriteAtlas(GameEnum::AtlasType::Shop), nullptr);
    // The failed attempt must leave no trace, so that the same look-up succeeds once the asset
    // exists.
    m_Loader.assets["Shop"] = MakeAtlas("Shop", {"4"});
    EXPECT_NE(GameHelper::GetSpriteAtlas(&m_Loader, "4", GameEnum::AtlasType::Shop), nullptr);

    testing_support::LogCapture log;
    // Chapter was not loaded in this test, so the look-up needs a loader and gets none.
    EXPECT_EQ(GameHelper::GetSpriteAtlas(nullptr, "93101", GameEnum::AtlasType::Chapter), nullptr);
    EXPECT_TRUE(log.HasError("can't be loaded"));
}

} // namespace
