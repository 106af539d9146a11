#pragma once

#include "hub/IHubSection.h"

#include <memory>
#include <vector>

// The hub's sections in the order the hub wires them.
std::vector<std::unique_ptr<IHubSection>> MakeHubSections();
