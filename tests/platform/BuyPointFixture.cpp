/*
 * Turns a tracked record into JSON text so that tests can compare what was sent. RecordText picks
 * the class that belongs to the given type, and TextAs checks that the record really is of that
 * class before writing it out. A mismatch or an unhandled type gives a short plain text in place
 * of JSON, so a comparison fails with its cause in view.
 */
#include "BuyPointFixture.h"

#include "core/save/RecordJson.h"
#include "platform/buypoints/BuyPointAssetConst.h"
#include "platform/buypoints/BuyPointAssetGet.h"
#include "platform/buypoints/BuyPointDailySignUp.h"
#include "platform/buypoints/BuyPointDungeonCompleted.h"
#include "platform/buypoints/BuyPointDungeonFail.h"
#include "platform/buypoints/BuyPointEnterDungeon.h"
#include "platform/buypoints/BuyPointEquipmentDrawInfo.h"
#include "platform/buypoints/BuyPointEquipmentUnlockedInfo.h"
#include "platform/buypoints/BuyPointGuideStepFinish.h"
#include "platform/buypoints/BuyPointOrderFinish.h"
#include "platform/buypoints/BuyPointPartnerDrawInfo.h"
#include "platform/buypoints/BuyPointPartnerSlotUnlockedInfo.h"
#include "platform/buypoints/BuyPointPartnerUnlockedInfo.h"
#include "platform/buypoints/BuyPointRelicsUnlockedInfo.h"
#include "platform/buypoints/BuyPointRoleOwnedInfo.h"
#include "platform/buypoints/BuyPointSkillDrawInfo.h"
#include "platform/buypoints/BuyPointSkillSlotUnlcokedInfo.h"
#include "platform/buypoints/BuyPointSkillUnlockedInfo.h"
#include "platform/buypoints/BuyPointTaskFinish.h"
#include "platform/buypoints/BuyPointUpgradeEquips.h"
#include "platform/buypoints/BuyPointUpgradePets.h"
#include "platform/buypoints/BuyPointUpgradeSkills.h"

namespace platform_test
{
namespace
{

// The writer is given the concrete class, while the caller holds only the base, hence the cast.
// The pointer form of dynamic_cast yields null on a mismatch instead of throwing.
template <class T> std::string TextAs(const BuyPointRecord& record)
{
    const auto* typed = dynamic_cast<const T*>(&record);
    // Without arguments dump writes everything on one line with no spaces, so an expected text has
    // to be as compact, like {"a":"1"}.
    return typed != nullptr ? LumoFrameWork::RecordJson::ToJson(*typed).dump() : "wrong class";
}

} // namespace

// The type alone decides which class is expected; the record is then tested against it. For
// dungeon_fail, a BuyPointDungeonFail gives its JSON and a record that is not one gives "wrong
// class". A new type needs its include and a case here.
std::string RecordText(BuyPointType type, const BuyPointRecord& record)
{
    switch (type)
    {
    case BuyPointType::role_owned_info:
        return TextAs<BuyPointRoleOwnedInfo>(record);
    case BuyPointType::skill_unlocked_info:
        return TextAs<BuyPointSkillUnlockedInfo>(record);
    case BuyPointType::skill_slot_unlocked_info:
        // Enumerator and class are spelt differently here, so a search for one of the names does
        // not find the other.
        return TextAs<BuyPointSkillSlotUnlcokedInfo>(record);
    case BuyPointType::skill_draw_info:
        return TextAs<BuyPointSkillDrawInfo>(record);
    case BuyPointType::equipment_unlocked_info:
        return TextAs<BuyPointEquipmentUnlockedInfo>(record);
    case BuyPointType::equipment_draw_info:
        return TextAs<BuyPointEquipmentDrawInfo>(record);
    case BuyPointType::partner_unlocked_info:
        return TextAs<BuyPointPartnerUnlockedInfo>(record);
    case BuyPointType::partner_slot_unlocked_info:
        return TextAs<BuyPointPartnerSlotUnlockedInfo>(record);
    case BuyPointType::partner_draw_info:
        return TextAs<BuyPointPartnerDrawInfo>(record);
    case BuyPointType::relics_unlocked_info:
        return TextAs<BuyPointRelicsUnlockedInfo>(record);
    case BuyPointType::order_finish:
        return TextAs<BuyPointOrderFinish>(record);
    case BuyPointType::upgrade_skills:
        return TextAs<BuyPointUpgradeSkills>(record);
    case BuyPointType::upgrade_equipments:
        // The type says equipments and the class Equips: the pairing is set by this switch and
        // cannot be derived from the names.
        return TextAs<BuyPointUpgradeEquips>(record);
    case BuyPointType::upgrade_pets:
        return TextAs<BuyPointUpgradePets>(record);
    case BuyPointType::task_finish:
        return TextAs<BuyPointTaskFinish>(record);
    case BuyPointType::daily_sign_up:
        return TextAs<BuyPointDailySignUp>(record);
    case BuyPointType::guide_step_finish:
        return TextAs<BuyPointGuideStepFinish>(record);
    case BuyPointType::asset_get:
        return TextAs<BuyPointAssetGet>(record);
    case BuyPointType::asset_cost:
        // The type asset_cost belongs to the class named AssetConst; asset_get above has a class
        // of its own.
        return TextAs<BuyPointAssetConst>(record);
    case BuyPointType::enter_dungeon:
        return TextAs<BuyPointEnterDungeon>(record);
    case BuyPointType::dungeon_completed:
        return TextAs<BuyPointDungeonCompleted>(record);
    case BuyPointType::dungeon_fail:
        return TextAs<BuyPointDungeonFail>(record);
    default:
        // Reached by a type without a case above, whatever the record is. Because of this default,
        // compilers usually do not warn when an enumerator is left out of the switch.
        return "no class sent";
    }
}

} // namespace platform_test
