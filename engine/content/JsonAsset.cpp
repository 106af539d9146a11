/*
 * Parses a file's bytes into an order-keeping JSON tree and stores both, so the asset also serves
 * as text.
 */
#include "engine/content/JsonAsset.h"

#include "engine/core/Log.h"

namespace engine
{

JsonAsset::JsonAsset(Bytes bytes, nlohmann::ordered_json json)
    : TextAsset(std::move(bytes)), m_Json(std::move(json))
{
}

std::shared_ptr<Asset> JsonAsset::Load(const AssetLoadContext& context)
{
    // Only the parser's exceptions are caught and turned into a failed load; others, such as
    // running out of memory, pass through to the caller.
    try
    {
        // The parser skips a leading byte-order mark itself.
        nlohmann::ordered_json json =
            nlohmann::ordered_json::parse(context.bytes.begin(), context.bytes.end());
        return std::make_shared<JsonAsset>(context.bytes, std::move(json));
    }
    catch (const nlohmann::json::exception& error)
    {
        Log::Error("JsonAsset: address '" + context.address + "' is not valid JSON: " + error.what());
        return nullptr;
    }
}

} // namespace engine
