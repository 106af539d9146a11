/*
 * Runs the validation of one content folder from start to finish and returns a single report that
 * the checkers add to. The content system starts first, because later steps look up files in its
 * catalog. TableChecker then fills the shared ContentTables, which the reference and battle checks
 * read, and LoadedAssets fills the asset maps for the art, figure, template, canvas and text
 * checks. A checker moved ahead of the step that fills its input would have nothing to check.
 */
#include "tables/validation/ContentValidator.h"

#include "engine/audio/AudioContent.h"
#include "engine/content/AssetTypeRegistry.h"
#include "engine/content/ContentSystem.h"
#include "engine/graphics/FontAsset.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/SpriteAtlas.h"
#include "engine/graphics/SpriteDescription.h"
#include "engine/render/SkeletonContent.h"
#include "tables/validation/ArtChecker.h"
#include "tables/validation/BattleTableChecker.h"
#include "tables/validation/CanvasChecker.h"
#include "tables/validation/ContentTables.h"
#include "tables/validation/FigureChecker.h"
#include "tables/validation/LoadedAssets.h"
#include "tables/validation/LogCollector.h"
#include "tables/validation/ReferenceChecker.h"
#include "tables/validation/TableChecker.h"
#include "tables/validation/TemplateChecker.h"
#include "tables/validation/TextChecker.h"

namespace
{

void RegisterIfMissing(const char* type, engine::AssetTypeRegistry::Loader loader)
{
    if (!engine::AssetTypeRegistry::Has(type)) engine::AssetTypeRegistry::Register(type, std::move(loader));
}

} // namespace

void ContentValidator::RegisterAssetTypes()
{
    // These two classes register themselves, so the name test stands here instead of in
    // RegisterIfMissing.
    if (!engine::AssetTypeRegistry::Has("Skeleton")) engine::SkeletonContent::Register();
    if (!engine::AssetTypeRegistry::Has("AudioClip")) engine::AudioContent::Register();
    RegisterIfMissing("Atlas", &engine::SpriteAtlas::Load);
    RegisterIfMissing("Sprite", &engine::SpriteDescription::Load);
    RegisterIfMissing("Font", &engine::FontAsset::Load);
    RegisterIfMissing("Material", &engine::Material::Load);
}

ValidationReport ContentValidator::Run(const std::filesystem::path& contentRoot, bool componentTypesKnown)
{
    ValidationReport report;
    // Has to come before assets.Load, which reports an entry of an unregistered type instead of
    // loading it.
    RegisterAssetTypes();
    {
        LogCollector log;
        const bool ready = engine::ContentSystem::Initialize(contentRoot);
        // Errors logged during start-up are reported even when Initialize succeeds, so complaints
        // about a catalog that is still usable are not lost.
        for (std::string& error : log.Take())
            report.AddProblem("catalog.json", "", std::move(error));
        if (!ready)
        {
            report.AddProblem("catalog.json", "",
                              "the content folder " + contentRoot.string() + " has no readable catalog");
            return report;
        }
    }
    ContentTables tables;
    TableChecker::Check(tables, report);
    ReferenceChecker::Check(tables, report);
    BattleTableChecker::Check(tables, report);
    LoadedAssets assets;
    assets.Load(report);
    ArtChecker::Check(tables, assets, report);
    FigureChecker::Check(assets, report);
    TemplateChecker::Check(assets, report, componentTypesKnown);
    CanvasChecker::Check(assets, report);
    TextChecker::Check(tables, assets, report);
    engine::ContentSystem::Shutdown();
    return report;
}
