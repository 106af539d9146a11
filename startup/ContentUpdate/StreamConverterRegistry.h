#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class IStreamProcessor;
}

// The stream converters enciphered bundles may name. A downloaded catalog names its converter
// by text; only the names listed here are accepted, each made by its own fixed factory, so no
// catalog can choose an arbitrary class.
class StreamConverterRegistry
{
public:
    static bool IsKnown(std::string_view name);
    // The converter of that name; nullptr (logged) for a name that is not listed.
    static std::shared_ptr<engine::IStreamProcessor> Create(std::string_view name);
    static std::vector<std::string> Names();
};
