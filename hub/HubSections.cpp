/*
 * Builds the hub's sections as one list, which the hub wires from front to back.
 */
#include "hub/HubSections.h"

#include "hub/HubBattleHud.h"
#include "hub/HubGiftShelves.h"
#include "hub/HubHeroPage.h"
#include "hub/HubHeroTabs.h"
#include "hub/HubHurtNumbers.h"
#include "hub/HubShopPage.h"
#include "hub/HubSideButtons.h"
#include "hub/HubSkillBar.h"
#include "hub/HubSkillPartnerPages.h"

// The caller owns the sections, which are only constructed here. A new section takes part once it
// has a line below, and the position of that line sets its turn in the wiring.
std::vector<std::unique_ptr<IHubSection>> MakeHubSections()
{
    std::vector<std::unique_ptr<IHubSection>> sections;
    // One line per section, in wiring order:
    sections.push_back(std::make_unique<HubSkillBar>());
    sections.push_back(std::make_unique<HubHurtNumbers>());
    sections.push_back(std::make_unique<HubBattleHud>());
    sections.push_back(std::make_unique<HubHeroPage>());
    sections.push_back(std::make_unique<HubSkillPartnerPages>());
    sections.push_back(std::make_unique<HubHeroTabs>());
    sections.push_back(std::make_unique<HubShopPage>());
    sections.push_back(std::make_unique<HubGiftShelves>());
    sections.push_back(std::make_unique<HubSideButtons>());
    return sections;
}
