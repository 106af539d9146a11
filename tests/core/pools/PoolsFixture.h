#pragma once

#include "core/assets/AssetMgr.h"
#include "core/assets/AssetBundleLoader.h"
#include "core/entities/ViewBase.h"
#include "core/injection/Context.h"
#include "core/injection/IInjectable.h"
#include "core/injection/Injector.h"
#include "core/pools/PoolMgr.h"
#include "engine/content/ContentSystem.h"
#include "engine/ui/UIContent.h"
#include "support/HeadlessApp.h"
#include "support/PumpUntil.h"
#include "support/LogCapture.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pools_test
{

inline std::filesystem::path PoolsContent()
{
    return std::filesystem::path(GAME_SOURCE_DIR) / "tests" / "core" / "pools" / "fixtures" / "content";
}

// A battle view that counts its lifecycle calls and takes an injected member.
class CountingView : public LumoFrameWork::ViewBase, public Injection::IInjectable
{
public:
    void InjectMembers(Injection::Injector& injector) override { injector.Member(assetMgr); }
    void Init() override
    {
        ViewBase::Init();
        ++inits;
    }
    void Dispose() override
    {
        ViewBase::Dispose();
        ++disposes;
    }

    LumoFrameWork::AssetMgr* assetMgr = nullptr;
    int inits = 0;
    int disposes = 0;
};

// Another view type on the same templates.
class OtherView : public LumoFrameWork::ViewBase
{
};

// A headless engine with the pool fixture content, an AssetMgr and a PoolMgr injected with it.
class PoolsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::UIContent::RegisterAssetTypes();
        ASSERT_TRUE(engine::ContentSystem::Initialize(PoolsContent()));
        m_Context.Install({&m_AssetMgr, &m_PoolMgr});
        Injection::Injector injector(m_Context);
        m_PoolMgr.InjectMembers(injector);
    }

    void TearDown() override
    {
        m_PoolMgr.Dispose();
        m_AssetMgr.Dispose();
        engine::ContentSystem::Shutdown();
    }

    LumoFrameWork::AssetBundleLoader* Loader()
    {
        return dynamic_cast<LumoFrameWork::AssetBundleLoader*>(
            m_AssetMgr.GetLoader(LumoFrameWork::AssetMgr::LoadType::AssetBundle));
    }

    testing::AssertionResult RunUntil(const std::function<bool()>& condition, int frames = 30)
    {
        return testing_support::PumpUntil(m_App, condition, frames);
    }

    // The unit pool as the game makes the monster pool: preload 1, capped at `cap`.
    void MakeUnitPool(int cap = 15)
    {
        m_PoolMgr.CreatePool(GameEnum::PoolType::MosnterEntity,
                             LumoFrameWork::PoolInitParam(1, 11, true, cap, 15));
    }

    // Spawns one CountingView of the name and runs frames until it arrives.
    CountingView* SpawnNow(const std::string& name,
                           GameEnum::PoolType kind = GameEnum::PoolType::MosnterEntity,
                           engine::Transform* parent = nullptr)
    {
        CountingView* got = nullptr;
        m_PoolMgr.Spawn<CountingView>(
            kind, name, [&got](CountingView* view) { got = view; }, parent);
        RunUntil([&got] { return got != nullptr; });
        return got;
    }

    testing_support::HeadlessApp m_App;
    LumoFrameWork::AssetMgr m_AssetMgr;
    LumoFrameWork::PoolMgr m_PoolMgr;
    Injection::Context m_Context;
};

} // namespace pools_test
