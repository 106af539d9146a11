/*
 * Fills the card of one item with its level, bonuses, copies, description, icon and quality. The
 * parts are looked up in OnCreate, which EnsureCreated runs a single time, from Awake or from the
 * first SetData if that comes earlier. SetData then writes the values it is given and remembers
 * the id, while ShowLevelAndCount keeps the level, the count text and the bar together. The
 * buttons are only found here; no handler is added to them.
 */
#include "screens/items/CurEquipItem.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "tables/rules/GameHelperQuality.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"

#include <string>
#include <utility>

void CurEquipItem::Register()
{
    engine::ComponentRegistry::Register<CurEquipItem>(
        "CurEquipItem", [](CurEquipItem&, const engine::TemplateSettings&, engine::TemplateRefs&) {});
}

void CurEquipItem::Awake()
{
    EnsureCreated();
}

void CurEquipItem::EnsureCreated()
{
    // OnCreate is virtual, so a derived card's look-ups run through this guard too and happen
    // once. The flag is set before the call, so a creation step that comes back here returns at
    // once instead of looping.
    if (m_Created) return;
    m_Created = true;
    OnCreate();
}

void CurEquipItem::OnCreate()
{
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "Views/EquipBtn", EquipBtn);
    GameHelper::GetILRComponentAtPath(root, "Views/StrengthBtn", StrengthBtn);
    GameHelper::GetILRComponentAtPath(root, "Views/LvTxt", LvTxt);
    GameHelper::GetILRComponentAtPath(root, "Views/OwnerFactorTxt", OwnerFactorTxt);
    GameHelper::GetILRComponentAtPath(root, "Views/EquipedFactorTxt", EquipedFactorTxt);
    GameHelper::GetILRComponentAtPath(root, "Views/ExpProgress/NeedCountTxt", NeedCountTxt);
    GameHelper::GetILRComponentAtPath(root, "Views/ExpProgress/Fg", expFg);
    GameHelper::GetILRComponentAtPath(root, "Views/DesTxt", DesTxt);
    GameHelper::GetILRComponentAtPath(root, "Views/Icon", icon);
    GameHelper::GetILRComponentAtPath(root, "Views/Bg", bg);
    GameHelper::GetILRComponentAtPath(root, "Views/QualityTxt", QualityTxt);
    // The card's own parts; without one the card still shows the rest.
    const std::pair<const void*, const char*> required[] = {{LvTxt, "Views/LvTxt"},
                                                            {OwnerFactorTxt, "Views/OwnerFactorTxt"},
                                                            {EquipedFactorTxt, "Views/EquipedFactorTxt"},
                                                            {NeedCountTxt, "Views/ExpProgress/NeedCountTxt"},
                                                            {expFg, "Views/ExpProgress/Fg"},
                                                            {DesTxt, "Views/DesTxt"}};
    // The table copies the pointers as they are when it is built, so it has to stay below the
    // look-ups. The buttons, the icon, the background and the quality text are not in it: a
    // template may lack them without a log entry. Since creation runs once, each missing part is
    // logged once per card.
    for (const auto& [part, path] : required)
        if (part == nullptr)
            engine::Log::Failure(GetGameObject()->Name() + ": the card has no " + path +
                                 "; that part is not shown");
}

// With 3 copies of 10 the text is "3/10" and the bar gets 0.3. With 12 of 10 it gets 1.2, as the
// share is not limited here. The casts matter: whole-number division would turn 3 / 10 into 0.
void CurEquipItem::ShowLevelAndCount(std::int32_t lv, std::int32_t curCount, std::int32_t totalCount)
{
    if (LvTxt != nullptr) LvTxt->SetText("Lv " + std::to_string(lv));
    if (NeedCountTxt != nullptr)
        NeedCountTxt->SetText(std::to_string(curCount) + "/" + std::to_string(totalCount));
    // A need of 0 or less (a maxed item, a bad row) shows a full bar rather than dividing by it.
    if (expFg != nullptr)
        expFg->SetfillAmount(totalCount > 0 ? static_cast<float>(curCount) / static_cast<float>(totalCount)
                                            : 1.0f);
}

void CurEquipItem::SetData(std::int32_t id, std::int32_t lv, const std::string& ownerFactor,
                           const std::string& equipFactor, std::int32_t curCount, std::int32_t totalCount,
                           const std::string& des, std::shared_ptr<engine::Sprite> iconSprite,
                           std::shared_ptr<engine::Sprite> bgSprite, const std::string& qualityTxt,
                           engine::Color qualityColor)
{
    // The card may be filled before it has woken. Without this call the part pointers would still
    // be null and the values would be dropped by the checks below.
    EnsureCreated();
    equipId = id;
    ShowLevelAndCount(lv, curCount, totalCount);
    if (OwnerFactorTxt != nullptr) OwnerFactorTxt->SetText(ownerFactor);
    if (EquipedFactorTxt != nullptr) EquipedFactorTxt->SetText(equipFactor);
    if (DesTxt != nullptr) DesTxt->SetText(des);
    if (icon != nullptr && iconSprite) icon->SetSprite(std::move(iconSprite));
    if (bg != nullptr) bg->SetSprite(std::move(bgSprite));
    if (QualityTxt != nullptr)
    {
        QualityTxt->SetText(qualityTxt);
        // The colour is set along with the text, so a reused card does not keep the colour of the
        // item before.
        QualityTxt->SetColor(qualityColor);
    }
}

engine::Color CurEquipItem::GetQualityColor(std::int32_t id)
{
    // Being static, this can be asked before a card is filled, and the result passed to SetData as
    // its quality colour.
    return GameHelper::GetQualityColor(id);
}
