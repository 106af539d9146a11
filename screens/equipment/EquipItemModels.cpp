/*
 * Turns the player's equipment data into what a grid cell or card displays: texts, sprite names,
 * bar fill and colour. All of it is stateless, so the same input data gives both screens the same
 * output. Missing table rows lead to empty text rather than an error.
 */
#include "screens/equipment/EquipItemModels.h"

#include "core/helpers/GameMathNumbers.h"
#include "core/LocalizationExtensions.h"
#include "player/EquipBaseInfo.h"
#include "player/EquipmentInfo.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/GradeTable.h"
#include "tables/rules/GameHelperKeys.h"
#include "tables/rules/GameHelperQuality.h"
#include "ui/redpoint/RedPointSystemMgr.h"

float EquipItemModels::ProgressFill(std::int32_t curCount, std::int32_t needCount)
{
    if (needCount <= 0) return 1.0f;
    // The casts come before the division, as whole numbers would give 0 for 3 of 4 instead of
    // 0.75. Spare copies, such as 5 of 4, are held at 1.
    return GameMath::Clamp01(static_cast<float>(curCount) / static_cast<float>(needCount));
}

std::string EquipItemModels::LvText(std::int32_t lv)
{
    return "Lv" + std::to_string(lv);
}

std::string EquipItemModels::CountText(std::int32_t curCount, std::int32_t needCount)
{
    return std::to_string(curCount) + "/" + std::to_string(needCount);
}

std::string EquipItemModels::IconName(const EquipBaseInfo& info)
{
    return info.ArtTable != nullptr ? std::to_string(info.ArtTable->IconId) : std::string();
}

std::string EquipItemModels::EquipmentBgName(std::int32_t id)
{
    return GameHelper::GetQualityIconStr(id) + "2";
}

std::string EquipItemModels::GradeDes(const EquipBaseInfo& info)
{
    return info.GradeTable != nullptr ? LocalizationExtensions::GetLocalizedString(info.GradeTable->Name)
                                      : std::string();
}

std::shared_ptr<EquipItemModels::Model>
EquipItemModels::MakeEquipmentModel(const EquipmentInfo& info, const RedPointSystemMgr* redPoints)
{
    // The model is a snapshot: later changes to the piece do not reach it, so a redraw needs a new
    // model.
    auto model = std::make_shared<Model>();
    model->icon = IconName(info);
    model->id = info.Id;
    model->lv = info.Lv();
    model->curCount = info.CurCount();
    model->totalCount = info.NextLvCost;
    model->isLock = !info.Unlock();
    model->isSelect = info.IsSelect;
    model->des = info.Name;
    model->ownerFactor = info.WillOwnStrFactor();
    model->equipFactor = info.WillEquippedStrFactor();
    model->attType = info.FactorAttType;
    model->isEquipped = info.IsEquiped();
    model->gradeDes = GradeDes(info);
    model->canLevelUp = info.CanLevelUp();
    // Without a grade row the colour stays at the model's own default.
    if (info.GradeTable != nullptr) model->gradeColor = GameHelper::GetQualityTxtColor(*info.GradeTable);
    // The key is built from id and attribute type, just as the grid cell builds its dot's key, so
    // the first state and later changes belong to one node.
    model->activeRedPoind =
        redPoints != nullptr && redPoints->GeRedPointActive(GameHelper::GetEquipmentRedSysKey(
                                    info.Id, static_cast<GameEnum::AttType>(info.FactorAttType)));
    return model;
}
