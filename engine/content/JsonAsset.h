#pragma once

#include "engine/content/TextAsset.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace engine
{

// A text file parsed as JSON, member order kept (catalog type "Json"). Also a TextAsset, so a
// caller that wants the text may load it as one.
class JsonAsset : public TextAsset
{
public:
    JsonAsset(Bytes bytes, nlohmann::ordered_json json);

    const nlohmann::ordered_json& Json() const { return m_Json; }

    // Fails (nullptr, logged with the parser's message) on malformed JSON.
    static std::shared_ptr<Asset> Load(const AssetLoadContext& context);

private:
    nlohmann::ordered_json m_Json;
};

} // namespace engine
