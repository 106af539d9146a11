#pragma once

#include "core/GameEnum.h"

#include <cstdint>
#include <string>
#include <string_view>

// Red-point keys of equipment and the content addresses of skeletal-animation views.
namespace GameHelper
{

// View templates are addressed without an extension (docs/content.md).
inline constexpr std::string_view TemplateExt = "";

// "Game.Gloop.Player.Arms.Better.<id>" for a weapon (Atk), else
// "Game.Gloop.Player.Armor.Better.<id>".
std::string GetEquipmentRedSysKey(std::int32_t equipId, GameEnum::AttType attType);
// The same for an equipment item (its Id and FactorAttType).
template <class TEquipmentInfo> std::string GetEquipmentRedSysKey(const TEquipmentInfo& info)
{
    return GetEquipmentRedSysKey(info.Id, info.FactorAttType);
}

// "<folder>/<name>/<name>" + ext, the folder being the art type's name ("Hero/1001/1001").
std::string GetSpineKey(GameEnum::SpineArtType type, std::int32_t name);
std::string GetSpineKey(GameEnum::SpineArtType type, std::string_view name);
// "<folder>/<name>" + ext.
std::string GetUISpineKey(GameEnum::SpineArtType type, std::string_view name);

} // namespace GameHelper
