#include "battle/dungeonpanels/DungeonPanelTypes.h"

#include "battle/dungeonpanels/ChapterInfoPanelView.h"
#include "battle/dungeonpanels/ChapterResultPanelView.h"
#include "battle/dungeonpanels/FailPanelView.h"
#include "battle/dungeonpanels/SpecialChapterInfoPanelView.h"
#include "battle/dungeonpanels/SpecialChapterResultPanelView.h"
#include "battle/hud/BattleValueItemCtrl.h"
#include "battle/hud/FightSkillItem.h"

void DungeonPanelTypes::Register()
{
    ChapterInfoPanelView::Register();
    SpecialChapterInfoPanelView::Register();
    ChapterResultPanelView::Register();
    SpecialChapterResultPanelView::Register();
    FailPanelView::Register();
    FightSkillItem::Register();
    BattleValueItemCtrl::Register();
}
