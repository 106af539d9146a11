/*
 * Turns the player's race-set infos into rows of text. Init collects the close button and the
 * TraitsGearItem rows under Panel/Items. ShowView pairs info i with row i, builds one text per
 * step from the race's table row, and hands the texts, name, icon and level to the row's SetData,
 * which does the drawing.
 */
#include "screens/traits/TraitsGearPanelView.h"

#include "core/GameEnum.h"
#include "core/LocalizationExtensions.h"
#include "core/helpers/GameHelperComponents.h"
#include "core/helpers/GameHelperFormat.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "player/TraitGearInfo.h"
#include "screens/traits/TraitsGearItem.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/TraitsGearTable.h"
#include "tables/rows/TraitsRaceTypeTable.h"
#include "ui/widgets/buttons/UIButton.h"

#include <string>

void TraitsGearPanelView::Register()
{
    engine::ComponentRegistry::Register<TraitsGearPanelView>(
        "TraitsGearPanelView", [](TraitsGearPanelView& view, const engine::TemplateSettings& s,
                                  engine::TemplateRefs&) { ApplyViewSettings(view, s); });
}

void TraitsGearPanelView::Init()
{
    UIViewBase::Init();
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "Panel/CloseBtn", CloseBtn);
    gearItems.clear();
    if (const engine::Transform* items = root->Find("Panel/Items"))
        gearItems = items->GetGameObject()->GetComponentsInChildren<TraitsGearItem>(true);
}

void TraitsGearPanelView::ShowView(const std::vector<std::unique_ptr<TraitGearInfo>>& infos)
{
    // Rows come from the template and are matched by index alone, so 5 infos for 6 rows change
    // nothing on screen.
    if (infos.size() != gearItems.size()) return;
    for (std::size_t i = 0; i < infos.size(); ++i)
    {
        // The entries themselves must not be null; the table pointers inside an info may be, and
        // each is checked before use.
        const TraitGearInfo& info = *infos[i];
        std::vector<std::string> dess;
        // Without a table row dess stays empty, and SetData then hides all the step lines.
        if (const TraitsGearTable* table = info.Table)
        {
            const std::string format = LocalizationExtensions::GetLocalizedString(table->Description);
            for (std::size_t j = 0; j < table->EffectValuePercent.size(); ++j)
            {
                // The two arrays are read side by side: a step without its need is left out.
                if (j >= table->NeedTypeNum.size())
                {
                    // With 3 needs and 4 values, steps 0 to 2 are kept, and j = 3 logs once and
                    // ends the loop. Surplus needs are not reported, since the loop runs over the
                    // values.
                    engine::Log::Failure(
                        "TraitsGearTable row " + std::to_string(table->Id) + ": NeedTypeNum has " +
                        std::to_string(table->NeedTypeNum.size()) + " entries, EffectValuePercent " +
                        std::to_string(table->EffectValuePercent.size()) + "; the extra steps are not shown");
                    break;
                }
                // The table holds a fraction and the text shows a percentage: 0.25 becomes 25, and
                // a need of 2 puts "(2)" in front of the filled description.
                const float value = table->EffectValuePercent[j] * 100.0f;
                dess.push_back(
                    "(" + std::to_string(table->NeedTypeNum[j]) + ")" +
                    LocalizationExtensions::FillPlaceholders(format, {GameHelper::ToString(value)}));
            }
        }
        const std::string name =
            info.RaceTypeTable != nullptr
                ? LocalizationExtensions::GetLocalizedString(info.RaceTypeTable->RaceTypeName)
                : std::string();
        // SetData highlights by position, so dess must stay in step order. A missing art row
        // passes a null sprite, which leaves the row's icon as it was.
        gearItems[i]->SetData(info.TraitRaceArtTable != nullptr
                                  ? GetSprite(info.TraitRaceArtTable->IconId, GameEnum::AtlasType::Icon)
                                  : nullptr,
                              dess, name, info.Lv, selectColor);
    }
}
