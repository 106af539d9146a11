#pragma once

#include "tables/validation/ValidationReport.h"

#include <filesystem>

// Checks a content folder as the game will read it: the catalog's files, every table of the
// table list in its row class, the links between tables, the sprites, skeletons and view
// templates the tables name, and the insides of every template and skeleton. Used by the
// content_validator program and by the test suite.
class ContentValidator
{
public:
    // Makes every asset type the content uses known to the content system (atlases, sprites,
    // fonts, materials, skeletons, clips). Harmless to repeat; keeps types already registered.
    static void RegisterAssetTypes();

    // Initialises the content system on the folder for the run and shuts it down afterwards.
    // componentTypesKnown: the caller has registered every component type the game makes, so a
    // template's component of another type is reported.
    static ValidationReport Run(const std::filesystem::path& contentRoot, bool componentTypesKnown = false);
};
