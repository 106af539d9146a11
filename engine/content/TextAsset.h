#pragma once

#include "engine/content/Asset.h"
#include "engine/content/AssetLoadContext.h"
#include "engine/core/ByteView.h"

#include <memory>
#include <string>

namespace engine
{

// A file as text and as bytes (catalog type "Text").
class TextAsset : public Asset
{
public:
    explicit TextAsset(Bytes bytes);

    // The bytes as UTF-8 text, without a leading byte-order mark.
    const std::string& Text() const { return m_Text; }
    const Bytes& GetBytes() const { return m_Bytes; }

    static std::shared_ptr<Asset> Load(const AssetLoadContext& context);

private:
    Bytes m_Bytes;
    std::string m_Text;
};

} // namespace engine
