#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace sdk
{

// One parameter of an app-analytics event, of one of the types the SDK takes.
struct AnalyticsParameter
{
    std::string name;
    std::variant<std::string, double, std::int64_t, int> value;
};

} // namespace sdk
