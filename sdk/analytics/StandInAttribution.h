#pragma once

#include "sdk/analytics/IAttributionSdk.h"

#include <string>

namespace sdk
{

class SdkEventLog;

// The attribution SDK on this machine: connects and transactions become lines of the SDK event
// log (source "attribution"). The API key appears only masked; a transaction's receipt and
// signature only as their SHA-256 digests.
class StandInAttribution final : public IAttributionSdk
{
public:
    static constexpr const char* Source = "attribution";

    explicit StandInAttribution(SdkEventLog& log) : m_Log(log) {}

    void GetInstance(const std::string& apiKey) override { m_ApiKey = apiKey; }
    void SetAppStoreType(AppStoreType type) override { m_StoreType = type; }
    void Connect() override;
    void TrackTransaction(const AttributionTransaction& transaction) override;

    int Connects() const { return m_Connects; }

private:
    SdkEventLog& m_Log;
    std::string m_ApiKey;
    AppStoreType m_StoreType = AppStoreType::None;
    int m_Connects = 0;
};

} // namespace sdk
