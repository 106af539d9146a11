/*
 * Builds a record's save address and the load key that matches it.
 */
#include "core/save/SaveHelper.h"

#include "core/save/UserMsg.h"

#include <utility>

namespace LumoFrameWork
{

SaveHelper::SaveHelper(std::string urlText, GameEnum::NetType kind) : url(std::move(urlText)), netType(kind)
{
    if (!UserMsg::Guid.empty()) guid = UserMsg::Guid;
}

// The id comes from guidText; the guid member is not consulted.
std::string SaveHelper::LoadKey(const std::string& guidText) const
{
    return url + "/" + guidText + "/" + std::to_string(static_cast<std::int32_t>(netType));
}

} // namespace LumoFrameWork
