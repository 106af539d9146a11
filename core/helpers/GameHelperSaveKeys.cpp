/*
 * Builds the save address and the load key from a temporary SaveHelper for the shared record path;
 * the key also takes the player id as it is at the call.
 */
#include "core/helpers/GameHelperSaveKeys.h"

#include "core/save/RecordJson.h"
#include "core/save/SaveHelper.h"
#include "core/save/UserMsg.h"

namespace GameHelper
{

std::string GetSaveUrl(GameEnum::NetType netType)
{
    return LumoFrameWork::RecordJson::ToText(LumoFrameWork::SaveHelper(std::string(UserInfoPath), netType));
}

std::string GetGetUrl(GameEnum::NetType netType)
{
    return LumoFrameWork::SaveHelper(std::string(UserInfoPath), netType)
        .LoadKey(LumoFrameWork::UserMsg::Guid);
}

} // namespace GameHelper
