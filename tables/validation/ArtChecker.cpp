/*
 * Walks the list of art uses over the tables and reports each name that the loaded assets or the
 * catalog cannot satisfy. For a use whose table was read, Check takes the integers of its column
 * row by row, Number turns each into the number of the art, and CheckSprite or CheckSkeleton looks
 * that up. CheckAttachments then goes over the loaded skeletons themselves, whether or not a table
 * names them. Findings gather in one report and the walk carries on after each.
 */
#include "tables/validation/ArtChecker.h"

#include "core/helpers/GameHelperFormat.h"
#include "engine/content/Catalog.h"
#include "engine/content/ContentSystem.h"
#include "engine/graphics/SpriteAtlas.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Skin.h"
#include "tables/rules/GameHelperKeys.h"
#include "tables/validation/ArtUse.h"
#include "tables/validation/ContentTables.h"
#include "tables/validation/LoadedAssets.h"
#include "tables/validation/ValidationReport.h"

#include <set>
#include <string>

namespace
{

// A folder missing from the dictionary gives "?", which then shows up in the skeleton address that
// is looked up and reported.
std::string FolderName(GameEnum::SpineArtType folder)
{
    for (const auto& [type, name] : GameHelper::SpineArtType2StrDic)
        if (type == folder) return std::string(name);
    return "?";
}

std::string Place(const BaseTable& row, const std::string& column)
{
    return "row " + std::to_string(row.Id) + " " + column;
}

// The number a use names in a row: the art row's IconId or ResourceId, or the value itself.
std::optional<std::int32_t> Number(const ContentTables& tables, const ArtUse& use, std::int32_t value)
{
    // A direct use skips ArtResourceTable: the cell already holds the number.
    if (use.direct) return value;
    const BaseTable* art = tables.Row("ArtResourceTable", value);
    if (art == nullptr) return std::nullopt; // reported with the table links
    const char* column = use.kind == ArtUse::Kind::Sprite ? "IconId" : "ResourceId";
    const auto number = tables.Ints("ArtResourceTable", *art, column);
    // One art row must name exactly one number. A column of another kind, an empty array or
    // several values gives nullopt, and Check then passes over the value without a report.
    if (!number || number->size() != 1) return std::nullopt;
    return number->front();
}

void CheckSprite(const ArtUse& use, const LoadedAssets& assets, const std::string& file,
                 const std::string& place, std::int32_t number, ValidationReport& report)
{
    const engine::SpriteAtlas* atlas = assets.Atlas(use.atlas);
    if (atlas == nullptr)
    {
        report.AddProblem(file, place, "the atlas " + use.atlas + " is not in the catalog");
        return;
    }
    // Sprites are looked up by the decimal text of their number, so 1203 is sought as "1203".
    const std::string sprite = std::to_string(number);
    if (atlas->GetSprite(sprite) == nullptr)
        report.AddProblem(file, place, "sprite \"" + sprite + "\" is not in atlas " + use.atlas);
}

void CheckSkeleton(const ArtUse& use, const LoadedAssets& assets, const std::string& file,
                   const std::string& place, std::int32_t number, std::set<std::string>& notedViews,
                   ValidationReport& report)
{
    // With prefix "Hit" and number 305 the name is "Hit305"; the same name serves for the skeleton
    // address here and for the view key further down.
    const std::string name = use.prefix + std::to_string(number);
    const std::string address = "Skeleton/" + FolderName(use.folder) + "/" + name;
    const engine::SkeletonData* skeleton = assets.Skeleton(address);
    if (skeleton == nullptr)
    {
        // No return here: the view template is looked up separately, so one row can report a
        // missing skeleton and a missing view together.
        report.AddProblem(file, place, "skeleton " + address + " is not in the catalog");
    }
    else
    {
        // These problems are filed under the skeleton's file, since that is where the animation is
        // absent; the message names the table row that led here. An empty list asks for no
        // animation.
        for (const std::string& animation : use.animations)
            if (skeleton->FindAnimation(animation) == nullptr)
                report.AddProblem(LoadedAssets::FileOf(address), "animations",
                                  "has no animation \"" + animation + "\" (played by the view of " + file +
                                      " " + place + ")");
    }
    const std::string view =
        use.uiKey ? GameHelper::GetUISpineKey(use.folder, name) : GameHelper::GetSpineKey(use.folder, name);
    const engine::CatalogEntry* entry = engine::ContentSystem::GetCatalog().Find(view);
    if (entry == nullptr)
    {
        // insert succeeds only the first time a key is seen, so a view that many rows share is
        // noted once, at the first place that names it.
        if (notedViews.insert(view).second)
            report.AddNote(file, place, "view template " + view + " is not in the catalog yet");
    }
    else if (entry->type != "Template")
    {
        report.AddProblem(file, place, "view " + view + " is a " + entry->type + ", not a Template");
    }
}

void CheckAttachments(const LoadedAssets& assets, ValidationReport& report)
{
    for (const auto& [address, skeleton] : assets.Skeletons())
        for (const auto& skin : skeleton->Skins())
            for (const auto& entry : skin->Attachments())
            {
                const std::string& sprite = entry.Value->Sprite();
                bool found = false;
                // An attachment may take its sprite from any loaded atlas; once found is true the
                // remaining atlases are not searched.
                for (const auto& [atlasAddress, atlas] : assets.Atlases())
                    found = found || atlas->GetSprite(sprite) != nullptr;
                if (!found)
                    report.AddProblem(LoadedAssets::FileOf(address),
                                      "skins." + skin->Name() + "." + entry.Name,
                                      "sprite \"" + sprite + "\" is in no atlas");
            }
}

} // namespace

void ArtChecker::Check(const ContentTables& tables, const LoadedAssets& assets, ValidationReport& report)
{
    // Declared outside the loops so that a missing view is noted once for the whole run, not once
    // for each use or row.
    std::set<std::string> notedViews;
    for (const ArtUse& use : ArtUseList::All())
    {
        if (!tables.Has(use.table)) continue;
        const std::string file = tables.File(use.table);
        for (const BaseTable* row : tables.Rows(use.table))
        {
            const auto values = tables.Ints(use.table, *row, use.column);
            // nullopt means that the column is unknown or does not hold integers, so there is
            // nothing to resolve.
            if (!values) continue;
            for (const std::int32_t value : *values)
            {
                const auto number = Number(tables, use, value);
                if (!number) continue;
                const std::string place = Place(*row, use.column);
                if (use.kind == ArtUse::Kind::Sprite)
                    CheckSprite(use, assets, file, place, *number, report);
                else
                    CheckSkeleton(use, assets, file, place, *number, notedViews, report);
            }
        }
    }
    CheckAttachments(assets, report);
}
