#pragma once

#include "platform/minigame/OperationResult.h"

#include "engine/routine/Task.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace Ferrant
{

class Utils
{
public:
    // UTC now in Unix milliseconds, from the engine's clock.
    static std::int64_t now();
    // MD5 of the UTF-8 bytes as 32 lower-case hex digits.
    static std::string GetMD5Hash(std::string_view input);
    // A request body as JSON text; bytes that are no UTF-8 become U+FFFD instead of throwing.
    static std::string JsonText(const nlohmann::ordered_json& json);
    // The reply body of "/game/wechat" when the client reports success, else "".
    static engine::Task<std::string> GetServerUUID();
    static engine::Task<GetShareContentResult> GetShareContent();
};

} // namespace Ferrant
