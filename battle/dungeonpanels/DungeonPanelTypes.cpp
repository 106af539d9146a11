/*
 * Gathers the registration of the dungeon panels' views, the list item and the battle HUD widgets
 * in one call. It has to run before a template naming one of these types is read. A new view or
 * widget of this group needs its own line here, or its template finds no such component type.
 */
#include "battle/dungeonpanels/DungeonPanelTypes.h"

#include "battle/dungeonpanels/ChapterInfoPanelView.h"
#include "battle/dungeonpanels/ChapterItem.h"
#include "battle/dungeonpanels/ChapterResultPanelView.h"
#include "battle/dungeonpanels/FailPanelView.h"
#include "battle/dungeonpanels/SpecialChapterInfoPanelView.h"
#include "battle/dungeonpanels/SpecialChapterResultPanelView.h"
#include "battle/hud/BattleValueItemCtrl.h"
#include "battle/hud/FightSkillItem.h"
#include "engine/content/ComponentRegistry.h"
#include "ui/widgets/small/GrayComp.h"

void DungeonPanelTypes::Register()
{
    ChapterInfoPanelView::Register();
    SpecialChapterInfoPanelView::Register();
    ChapterResultPanelView::Register();
    SpecialChapterResultPanelView::Register();
    FailPanelView::Register();
    ChapterItem::Register();
    // The slot's frame greys through the UI's grey switch, which no other template names yet.
    engine::ComponentRegistry::Register<GrayComp>("GrayComp");
    FightSkillItem::Register();
    BattleValueItemCtrl::Register();
}
