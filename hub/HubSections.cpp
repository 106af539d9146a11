#include "hub/HubSections.h"

#include "hub/HubHurtNumbers.h"

std::vector<std::unique_ptr<IHubSection>> MakeHubSections()
{
    std::vector<std::unique_ptr<IHubSection>> sections;
    // One line per section, in wiring order:
    sections.push_back(std::make_unique<HubHurtNumbers>());
    return sections;
}
