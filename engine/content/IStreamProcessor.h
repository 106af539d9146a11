#pragma once

#include "engine/core/ByteView.h"

#include <optional>
#include <string_view>

namespace engine
{

// The hook through which enciphered bundles are read and written. The content system applies
// Decode to the bytes of every catalog entry marked "bundle" before the asset loader sees them;
// content tools use Encode to write such files. `id` is the entry's address.
// A failure is nullopt (the implementation logs why); the load then fails.
class IStreamProcessor
{
public:
    virtual ~IStreamProcessor() = default;

    virtual std::optional<Bytes> Encode(ByteView plain, std::string_view id) = 0;
    virtual std::optional<Bytes> Decode(ByteView stored, std::string_view id) = 0;
};

} // namespace engine
