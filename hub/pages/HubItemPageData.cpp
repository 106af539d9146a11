/*
 * Turns the player's model objects into the plain data the hub's widgets draw. Two slot builders
 * and one item builder read levels, icons and flags into entries and grid models; ApplySlotDatas
 * then pairs slot entries with slot widgets and fetches the sprites by name. Those results hold
 * the values of the moment, so they must be built again after the model changes, while
 * GetPlayerFactors hands out pointers into the model itself. No state is kept between calls.
 */
#include "hub/pages/HubItemPageData.h"

#include "core/GameMath.h"
#include "player/AttributionBase.h"
#include "player/EquipBaseInfo.h"
#include "player/EquipBaseSlotInfo.h"
#include "player/EquipmentSlotInfo.h"
#include "player/FightAttribution.h"
#include "player/NormalAttribution.h"
#include "player/UserMgr.h"
#include "screens/items/EquipmentSlotItem.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/FightAttributionTable.h"
#include "tables/rows/NormalAttributionTable.h"
#include "tables/rules/GameHelperQuality.h"
#include "ui/panels/UIViewBase.h"

#include <string>

namespace
{

// A value the list shows: off 0 by more than the display step.
bool IsShownValue(double factor)
{
    return !GameMath::SigmaEqual(factor, 0.0);
}

} // namespace

// The pointers are borrowed from userMgr's collections and stay valid only as long as those
// objects live. An attribute without a table row is left out, as there is no IsShow to ask.
std::vector<AttributionBase*> HubItemPageData::GetPlayerFactors(const UserMgr& userMgr)
{
    std::vector<AttributionBase*> factors;
    for (const auto& attribution : userMgr.AllFightAttributions())
    {
        const FightAttributionTable* row = attribution != nullptr ? attribution->Table() : nullptr;
        if (row != nullptr && row->IsShow && IsShownValue(attribution->NowFactor()))
            factors.push_back(attribution.get());
    }
    for (const auto& attribution : userMgr.AllNormalAttributions())
    {
        const NormalAttributionTable* row = attribution != nullptr ? attribution->Table : nullptr;
        if (row != nullptr && IsShownValue(attribution->NowFactor()) && row->IsShow)
            factors.push_back(attribution.get());
    }
    return factors;
}

std::vector<EquipmentSlotItemData>
HubItemPageData::GetEquipmentSlotItemDatas(const std::vector<std::shared_ptr<EquipmentSlotInfo>>& slotInfos)
{
    std::vector<EquipmentSlotItemData> datas;
    datas.reserve(slotInfos.size());
    for (const auto& slot : slotInfos)
    {
        // Skipping a null slot shortens the list, which ApplySlotDatas allows for, as it matches
        // by SlotId and not by position.
        if (slot == nullptr) continue;
        EquipmentSlotItemData data;
        // An empty slot keeps level 1, so its text still reads LV1.
        std::int32_t lv = 1;
        if (slot->IsEquipped() && slot->EquipBaseInfo != nullptr)
        {
            const EquipBaseInfo& item = *slot->EquipBaseInfo;
            lv = item.Lv();
            data.ItemSprite = IconName(item);
            // Equipment frames use the quality sprite name with a 2 appended; the skill slots
            // below use the plain name.
            data.JobSprite = GameHelper::GetQualityIconStr(item.Id) + "2";
        }
        data.SlotId = slot->Id();
        data.IsUnLock = slot->IsUnLock();
        data.IsEquipped = slot->IsEquipped();
        data.EquipInfoId = slot->EquipInfoId();
        data.Lv = SlotLvText(lv);
        datas.push_back(std::move(data));
    }
    return datas;
}

std::vector<EquipmentSlotItemData> HubItemPageData::GetEquipmentSlotItemDataBySlotInfos(
    const std::vector<std::shared_ptr<EquipBaseSlotInfo>>& slotInfos, bool isSkill)
{
    std::vector<EquipmentSlotItemData> datas;
    datas.reserve(slotInfos.size());
    for (const auto& slot : slotInfos)
    {
        if (slot == nullptr) continue;
        EquipmentSlotItemData data;
        std::int32_t lv = 1;
        if (slot->IsEquipped() && slot->EquipBaseInfo != nullptr)
        {
            // The level comes from the slot here, whereas the equipment builder asks the item.
            lv = slot->EquipInfoLv;
            data.ItemSprite = IconName(*slot->EquipBaseInfo);
            if (isSkill) data.JobSprite = GameHelper::GetQualityIconStr(slot->EquipBaseInfo->Id);
        }
        else if (isSkill)
        {
            // An empty skill slot still gets a frame sprite; a partner slot leaves the name empty,
            // which ApplySlotDatas turns into a null sprite.
            data.JobSprite = "white";
        }
        data.SlotId = slot->Id();
        data.IsUnLock = slot->IsUnLock();
        data.IsEquipped = slot->IsEquipped();
        data.EquipInfoId = slot->EquipInfoId();
        data.Lv = SlotLvText(lv);
        datas.push_back(std::move(data));
    }
    return datas;
}

HubItemPageData::GridModels
HubItemPageData::GetMyGridItemModelsByInfos(const std::vector<std::shared_ptr<EquipBaseInfo>>& infos)
{
    GridModels models;
    models.reserve(infos.size());
    for (const auto& info : infos)
    {
        if (info == nullptr) continue;
        auto model = std::make_shared<GridModel>();
        model->icon = IconName(*info);
        model->id = info->Id;
        model->lv = info->Lv();
        model->curCount = info->CurCount();
        // With curCount this feeds the copies text and the bar of a grid cell.
        model->totalCount = info->NextLvCost;
        model->isLock = !info->Unlock();
        model->isSelect = info->IsSelect;
        model->name = info->Name;
        model->ownerFactor = info->WillOwnStrFactor();
        model->equipFactor = info->WillEquippedStrFactor();
        model->attType = info->FactorAttType;
        model->isEquipped = info->IsEquiped();
        model->canLevelUp = info->CanLevelUp();
        models.push_back(std::move(model));
    }
    return models;
}

void HubItemPageData::ApplySlotDatas(const std::vector<EquipmentSlotItem*>& slotItems,
                                     const std::vector<EquipmentSlotItemData>& datas, const UIViewBase* view)
{
    const auto sprite = [view](const std::string& name) -> std::shared_ptr<engine::Sprite>
    { return view != nullptr && !name.empty() ? view->GetSprite(name, GameEnum::AtlasType::Icon) : nullptr; };
    for (EquipmentSlotItem* item : slotItems)
    {
        if (item == nullptr) continue;
        for (const EquipmentSlotItemData& data : datas)
        {
            // The first entry with the widget's SlotId ends the search, so a duplicate further on
            // is ignored.
            if (data.SlotId != item->SlotId) continue;
            item->SetData(data.EquipInfoId, data.IsUnLock, data.IsEquipped, sprite(data.ItemSprite), data.Lv,
                          sprite(data.JobSprite));
            break;
        }
    }
}

std::string HubItemPageData::SlotLvText(std::int32_t lv)
{
    return " LV" + std::to_string(lv);
}

float HubItemPageData::ProgressFill(std::int32_t curCount, std::int32_t needCount)
{
    if (needCount <= 0) return 1.0f;
    // The casts keep the fraction: 3 of 10 gives 0.3, where integer division would give 0. Surplus
    // copies are cut to a full bar: 15 of 10 gives 1.5, clamped to 1.
    return GameMath::Clamp01(static_cast<float>(curCount) / static_cast<float>(needCount));
}

std::string HubItemPageData::IconName(const EquipBaseInfo& info)
{
    // An IconId of 205 becomes the name 205; an empty name makes the sprite look-ups return null
    // instead of asking the atlas.
    return info.ArtTable != nullptr ? std::to_string(info.ArtTable->IconId) : std::string();
}
