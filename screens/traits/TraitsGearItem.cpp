/*
 * Fills one race row with its name, level, icon and step lines. FindParts looks the parts up once,
 * from Awake or from the first SetData, whichever comes first, so a row can be filled before it
 * has awoken.
 */
#include "screens/traits/TraitsGearItem.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"

void TraitsGearItem::Register()
{
    engine::ComponentRegistry::Register<TraitsGearItem>(
        "TraitsGearItem", [](TraitsGearItem&, const engine::TemplateSettings&, engine::TemplateRefs&) {});
}

void TraitsGearItem::Awake()
{
    FindParts();
}

void TraitsGearItem::FindParts()
{
    // One pass per row: a later one could take defaultColor from a first line that SetData has
    // already painted in the highlight colour.
    if (m_Found) return;
    m_Found = true;
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "Views/NameTxt", nameTxt);
    GameHelper::GetILRComponentAtPath(root, "Views/LvTxt", lvTxt);
    GameHelper::GetILRComponentAtPath(root, "Views/Icon", icon);
    GameHelper::GetILRComponentAtPath(root, "Views/IconBg", iconBg);
    desTxts.clear();
    if (const engine::Transform* lines = root->Find("Views/Dess"))
        desTxts = lines->GetGameObject()->GetComponentsInChildren<MyText>(true);
    if (!desTxts.empty()) defaultColor = desTxts.front()->Color();
}

void TraitsGearItem::SetData(std::shared_ptr<engine::Sprite> sprite, const std::vector<std::string>& dess,
                             const std::string& name, int lv, engine::Color color)
{
    FindParts();
    if (icon != nullptr && sprite != nullptr) icon->SetSprite(std::move(sprite));
    for (std::size_t i = 0; i < desTxts.size(); ++i)
    {
        MyText* line = desTxts[i];
        const bool shown = i < dess.size();
        line->GetGameObject()->SetActive(shown);
        if (!shown) continue;
        line->SetText(dess[i]);
        // Levels count from 1 and lines from 0: lv 2 highlights the line at index 1, and lv 0
        // highlights none. The other shown lines are set back to defaultColor, so the highlight
        // moves when the level changes.
        line->SetColor(lv == static_cast<int>(i) + 1 ? color : defaultColor);
    }
    if (nameTxt != nullptr) nameTxt->SetText(name);
    if (lvTxt != nullptr) lvTxt->SetText(std::to_string(lv) + "级");
}
