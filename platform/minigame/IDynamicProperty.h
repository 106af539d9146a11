#pragma once

#include <nlohmann/json.hpp>

namespace Ferrant::Analytics
{

using Properties = nlohmann::ordered_json;

// A property map that changes with every event.
class IDynamicProperty
{
public:
    virtual ~IDynamicProperty() = default;
    virtual Properties GetDynamicDefaultProperties() = 0;
};

} // namespace Ferrant::Analytics
