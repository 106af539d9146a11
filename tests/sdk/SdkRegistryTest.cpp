#include "sdk/SdkRegistry.h"
#include "sdk/ads/StandInAdMediation.h"
#include "sdk/analytics/StandInAppAnalytics.h"
#include "sdk/analytics/StandInAttribution.h"
#include "sdk/analytics/StandInEventAnalytics.h"
#include "sdk/store/StandInStore.h"

#include "engine/storage/StoredSettings.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

class SdkRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Settings.Open(m_App.DataDir() / "sdk.db")); }
    // The registry is static and would carry its SDKs into the next test. TearDown runs before the
    // fixture's members are destroyed, so the SDKs go while the settings are still there.
    void TearDown() override { sdk::SdkRegistry::Reset(); }

    testing_support::HeadlessApp m_App;
    engine::StoredSettings m_Settings;
};

TEST_F(SdkRegistryTest, StartUpChoosesTheStandIns)
{
    sdk::SdkRegistry::StartUp(m_App.DataDir(), m_Settings);
    // A pointer dynamic_cast gives null for an object of another type, so each check tests the
    // concrete class behind the interface.
    EXPECT_NE(dynamic_cast<sdk::StandInAdMediation*>(&sdk::SdkRegistry::Ads()), nullptr);
    EXPECT_NE(dynamic_cast<sdk::StandInStore*>(&sdk::SdkRegistry::Store()), nullptr);
    EXPECT_NE(dynamic_cast<sdk::StandInAttribution*>(&sdk::SdkRegistry::Attribution()), nullptr);
    EXPECT_NE(dynamic_cast<sdk::StandInAppAnalytics*>(&sdk::SdkRegistry::AppAnalytics()), nullptr);
    EXPECT_NE(dynamic_cast<sdk::StandInEventAnalytics*>(&sdk::SdkRegistry::EventAnalytics()), nullptr);
}

TEST_F(SdkRegistryTest, AnUnknownProviderIsLoggedAndTheStandInsServe)
{
    ASSERT_TRUE(m_Settings.SetString(sdk::SdkRegistry::ProviderKey, "elsewhere"));
    testing_support::LogCapture log;
    sdk::SdkRegistry::StartUp(m_App.DataDir(), m_Settings);
    EXPECT_TRUE(log.HasError("no SDK build \"elsewhere\""));
    EXPECT_NE(dynamic_cast<sdk::StandInStore*>(&sdk::SdkRegistry::Store()), nullptr);
}

TEST_F(SdkRegistryTest, AnInstalledSdkIsKeptByStartUp)
{
    auto store = std::make_unique<sdk::StandInStore>(m_App.DataDir(), m_Settings);
    // Taken before the move, which leaves store empty. It is used only to compare addresses.
    sdk::IStoreSdk* installed = store.get();
    sdk::SdkRegistry::Install(std::move(store));
    sdk::SdkRegistry::StartUp(m_App.DataDir(), m_Settings);
    EXPECT_EQ(&sdk::SdkRegistry::Store(), installed);
}

} // namespace
