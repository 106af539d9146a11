#pragma once

#include "platform/SDKService.h"

#include "sdk/SdkEventLog.h"
#include "sdk/SdkRegistry.h"

#include "core/save/UserMsg.h"
#include "engine/storage/StoredSettings.h"
#include "support/HeadlessApp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace facade_testing
{

// A headless app whose main settings are open and serve the SDK stand-ins as well as the
// services, so a test sets an SDK's behaviour and a service's ids in one place. The services
// and the SDKs are dropped after each test.
class FacadeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine::StoredSettings::OpenMain(m_App.DataDir()));
        LumoFrameWork::UserMsg::OpenId.clear();
    }
    void TearDown() override
    {
        SDKService::Reset();
        sdk::SdkRegistry::Reset();
        LumoFrameWork::UserMsg::OpenId.clear();
    }

    engine::StoredSettings& Settings() { return engine::StoredSettings::Main(); }
    // The SDKs, on the test's data folder and main settings (after any Install).
    void StartSdks() { sdk::SdkRegistry::StartUp(m_App.DataDir(), Settings()); }

    // Every line of the SDK event file, parsed.
    std::vector<nlohmann::json> Events() const
    {
        std::vector<nlohmann::json> lines;
        std::ifstream in(m_App.DataDir() / sdk::SdkEventLog::FileName);
        std::string line;
        while (std::getline(in, line))
        {
            nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
            EXPECT_TRUE(json.is_object()) << line;
            lines.push_back(std::move(json));
        }
        return lines;
    }
    // The event names of one source, in file order.
    std::vector<std::string> EventNames(const std::string& source) const
    {
        std::vector<std::string> names;
        for (const nlohmann::json& line : Events())
            if (line.value("source", "") == source) names.push_back(line.value("event", ""));
        return names;
    }
    std::vector<nlohmann::json> EventsNamed(const std::string& event) const
    {
        std::vector<nlohmann::json> found;
        for (const nlohmann::json& line : Events())
            if (line.value("event", "") == event) found.push_back(line);
        return found;
    }

    testing_support::HeadlessApp m_App;
};

} // namespace facade_testing
