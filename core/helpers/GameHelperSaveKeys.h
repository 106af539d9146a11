#pragma once

#include "core/GameEnum.h"

#include <string>
#include <string_view>

// Where each persisted record is kept: its load key and its save address, both built from the
// current player id (UserMsg::Guid).
namespace GameHelper
{

// The path every record is saved to and loaded from.
inline constexpr std::string_view UserInfoPath = "getUserInfo";

// The save address: {"url":"getUserInfo","guid":"<guid>","netType":<n>}, guid null before the login.
std::string GetSaveUrl(GameEnum::NetType netType);
// The load key, also the stored-settings key: "getUserInfo/<guid>/<n>".
std::string GetGetUrl(GameEnum::NetType netType);

} // namespace GameHelper
