/*
 * Draws one required item of a book entry: its icon, its grade frame and its level against the
 * level needed. It keeps no state of its own between draws, so a cell can be given another item or
 * entry at any time by calling ShowInfo again. BookItem makes the cells, calls ShowInfo for those
 * in use and hides the rest.
 */
#include "screens/illustratedbook/IllustratedItem.h"

#include "core/GameEnum.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "player/IllustratedBookInfo.h"
#include "tables/rows/IllustratedBookTable.h"
#include "tables/rules/GameHelperQuality.h"
#include "ui/panels/UIViewBase.h"
#include "ui/text/MyText.h"

#include <string>

void IllustratedItem::Register()
{
    engine::ComponentRegistry::Register<IllustratedItem>(
        "IllustratedItem",
        [](IllustratedItem& item, const engine::TemplateSettings& s, engine::TemplateRefs& refs)
        {
            refs.BindComponent<engine::Image>(s, "ImgIcon",
                                              [&item](engine::Image* image) { item.ImgIcon = image; });
            refs.BindComponent<engine::Image>(s, "ImgGrade",
                                              [&item](engine::Image* image) { item.ImgGrade = image; });
            refs.BindComponent<MyText>(s, "TextLv", [&item](MyText* text) { item.TextLv = text; });
            refs.BindObject(s, "GrayImg", [&item](engine::GameObject* object) { item.GrayImg = object; });
        });
}

void IllustratedItem::ShowInfo(const IllustratedBookInfo& info, std::int32_t id, const UIViewBase* viewBase)
{
    // BookItem hides cells beyond its combination, so a cell taken into use again has to switch
    // itself on.
    GetGameObject()->SetActive(true);
    if (ImgIcon != nullptr)
    {
        const std::int32_t iconId = info.GetCombinationIconId(id);
        // An id of -1 means the item has no icon. With a valid id but no view, the sprite is left
        // as it was.
        if (iconId != -1)
        {
            if (viewBase != nullptr)
                ImgIcon->SetSprite(viewBase->GetSprite(iconId, GameEnum::AtlasType::Icon));
        }
        else
        {
            // A reused cell would otherwise go on showing the previous item's icon.
            engine::Log::Failure("IllustratedBookTable row " + std::to_string(info.Id()) +
                                 ", Combination: item " + std::to_string(id) +
                                 " has no ArtResourceTable row; its icon is cleared");
            ImgIcon->SetSprite(nullptr);
        }
    }
    // The grade sprite's name is the quality string for the item with "2" appended.
    if (ImgGrade != nullptr && viewBase != nullptr)
        ImgGrade->SetSprite(
            viewBase->GetSprite(GameHelper::GetQualityIconStr(id) + "2", GameEnum::AtlasType::Icon));
    const std::int32_t lv = info.GetCombinationLv(id);
    // The entry's next level asks the same level of its items. For an entry at level 2 need is 3:
    // an item at 2 is greyed with a red "Lv.2/3", an item at 3 is not short and shows a white
    // "Lv.3/3".
    const std::int32_t need = info.CurLv() + 1;
    const bool shortOf = lv < need;
    if (GrayImg != nullptr) GrayImg->SetActive(shortOf);
    if (TextLv != nullptr)
    {
        TextLv->SetColor(shortOf ? engine::Color::Red() : engine::Color::White());
        TextLv->SetText("Lv." + std::to_string(lv) + "/" + std::to_string(need));
    }
}
