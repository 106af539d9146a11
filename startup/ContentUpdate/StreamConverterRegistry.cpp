/*
 * Maps a converter's name to the function that builds it, through one fixed table. IsKnown and
 * Create share the same lookup, so a name accepted while a catalog is read can also be built
 * later. Names lists the same table in its order.
 */
#include "startup/ContentUpdate/StreamConverterRegistry.h"

#include "core/assets/VeskoStreamProcessor.h"
#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"

#include <array>
#include <utility>

namespace
{

using Factory = std::shared_ptr<engine::IStreamProcessor> (*)();

struct Converter
{
    std::string_view name;
    Factory make;
};

// Builds a new processor on each call, and picks the key at that moment: from the stored settings
// if they are open, otherwise from the default key text.
std::shared_ptr<engine::IStreamProcessor> MakeVesko()
{
    engine::StoredSettings& settings = engine::StoredSettings::Main();
    return std::make_shared<VeskoStreamProcessor>(settings.IsOpen()
                                                      ? VeskoStreamProcessor::KeyFromSettings(settings)
                                                      : std::string(VeskoStreamProcessor::DefaultKeyText));
}

// A new converter needs a row here and a larger array size.
constexpr std::array<Converter, 1> Converters{{
    {"VeskoStreamProcessor", &MakeVesko},
}};

const Converter* Find(std::string_view name)
{
    // The match is exact, including case.
    for (const Converter& converter : Converters)
        if (converter.name == name) return &converter;
    return nullptr;
}

} // namespace

bool StreamConverterRegistry::IsKnown(std::string_view name)
{
    return Find(name) != nullptr;
}

std::shared_ptr<engine::IStreamProcessor> StreamConverterRegistry::Create(std::string_view name)
{
    const Converter* converter = Find(name);
    if (converter == nullptr)
    {
        engine::Log::Error("StreamConverterRegistry: no stream converter is named '" + std::string(name) +
                           "'");
        return nullptr;
    }
    return converter->make();
}

std::vector<std::string> StreamConverterRegistry::Names()
{
    std::vector<std::string> names;
    for (const Converter& converter : Converters)
        names.emplace_back(converter.name);
    return names;
}
