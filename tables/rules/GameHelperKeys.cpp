/*
 * Builds keys and content addresses by plain concatenation, without checking that the id or name
 * exists. The callers' names go in unchanged, so they must match the content's spelling exactly.
 */
#include "tables/rules/GameHelperKeys.h"

#include "core/helpers/GameHelperFormat.h"

namespace GameHelper
{

std::string GetEquipmentRedSysKey(std::int32_t equipId, GameEnum::AttType attType)
{
    // Every type other than Atk, not just armour types, falls to the second prefix.
    std::string key = attType == GameEnum::AttType::Atk ? "Game.Gloop.Player.Arms.Better."
                                                        : "Game.Gloop.Player.Armor.Better.";
    key += std::to_string(equipId);
    return key;
}

std::string GetSpineKey(GameEnum::SpineArtType type, std::int32_t name)
{
    // Converts the number and forwards to the text overload, so both give the same address for
    // 1001 and "1001".
    return GetSpineKey(type, std::to_string(name));
}

std::string GetSpineKey(GameEnum::SpineArtType type, std::string_view name)
{
    std::string key = ToString(type);
    key += '/';
    key += name;
    key += '/';
    key += name;
    key += TemplateExt;
    return key;
}

std::string GetUISpineKey(GameEnum::SpineArtType type, std::string_view name)
{
    // The name appears once here, where GetSpineKey repeats it as folder and file.
    std::string key = ToString(type);
    key += '/';
    key += name;
    key += TemplateExt;
    return key;
}

} // namespace GameHelper
