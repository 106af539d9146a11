/*
 * Looks inside the loaded skeletons for what would spoil their drawing. Check walks the skeletons
 * once, testing attachments against the atlas and, for UI addresses, the position of the setup
 * figure. On the way it gathers the atlases in use, and a second pass tests the pictures of each.
 * All of it works on what LoadedAssets already holds, so LoadedAssets::Load has to run first.
 */
#include "tables/validation/FigureChecker.h"

#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAtlas.h"
#include "engine/render/SkeletonFigure.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/SlotData.h"
#include "tables/validation/LoadedAssets.h"
#include "tables/validation/ValidationReport.h"

#include <cmath>
#include <set>
#include <string>
#include <string_view>

namespace
{

// How far a UI figure's centre may sit from its origin, as a share of its size.
constexpr float CentreTolerance = 0.1f;

// Both the attachment check and the gathering of drawn atlases go through here, so they agree on
// the atlas of a skeleton that names none.
std::string AtlasOf(const engine::SkeletonData& skeleton)
{
    return skeleton.AtlasAddress.empty() ? std::string(engine::SkeletonRegions::PartsAtlas)
                                         : skeleton.AtlasAddress;
}

void CheckAttachments(const std::string& address, const engine::SkeletonData& skeleton,
                      const LoadedAssets& assets, ValidationReport& report)
{
    const std::string file = LoadedAssets::FileOf(address);
    const std::string atlasAddress = AtlasOf(skeleton);
    const engine::SpriteAtlas* atlas = assets.Atlas(atlasAddress);
    // Without the atlas each attachment would be reported as missing, so one problem stands for
    // them all.
    if (atlas == nullptr)
    {
        report.AddProblem(file, "atlas", "the atlas " + atlasAddress + " is not in the catalog");
        return;
    }
    for (const auto& skin : skeleton.Skins())
        for (const engine::Skin::Entry& entry : skin->Attachments())
        {
            const std::string& sprite = entry.Value->Sprite();
            if (atlas->GetSprite(sprite) != nullptr) continue;
            const auto& slots = skeleton.Slots();
            // The slot index comes from the skin entry and may lie outside the slot list. It is
            // then shown as a number: index 9 with 4 slots gives "9" in place of a name.
            const std::string slot =
                entry.SlotIndex >= 0 && static_cast<std::size_t>(entry.SlotIndex) < slots.size()
                    ? slots[static_cast<std::size_t>(entry.SlotIndex)].Name()
                    : std::to_string(entry.SlotIndex);
            report.AddProblem(file, "skins." + skin->Name() + "." + slot + "." + entry.Name,
                              "sprite \"" + sprite + "\" is no region of the atlas " + atlasAddress);
        }
}

void CheckPictures(const std::string& atlasAddress, const engine::SpriteAtlas& atlas,
                   ValidationReport& report)
{
    const std::string file = LoadedAssets::FileOf(atlasAddress);
    // Tests the whole atlas, including sprites that no attachment uses.
    for (const auto& sprite : atlas.Sprites())
        if (!sprite->HasImageFile())
            report.AddProblem(file, "sprites." + sprite->Name(),
                              "has no picture (a stand-in colour), yet skeletons draw from this atlas");
}

void CheckCentred(const std::string& address, const std::shared_ptr<engine::SkeletonData>& data,
                  ValidationReport& report)
{
    const engine::Skeleton skeleton(data);
    const engine::Rect outline = engine::SkeletonFigure::Outline(skeleton, 1.0f);
    const engine::Vector2 centre = outline.Center();
    // The slack grows with the figure: an outline from x -1 to 2 is 3 wide and may be off by 0.3,
    // so its centre at 0.5 is reported. The floor of 0.01 leaves a flat or empty outline a slack
    // of 0.001 rather than zero, which rounding alone could exceed.
    const float slackX = std::max(outline.width, 0.01f) * CentreTolerance;
    const float slackY = std::max(outline.height, 0.01f) * CentreTolerance;
    if (std::fabs(centre.x) <= slackX && std::fabs(centre.y) <= slackY) return;
    report.AddProblem(LoadedAssets::FileOf(address), "bones",
                      "the setup figure (x " + std::to_string(outline.XMin()) + " to " +
                          std::to_string(outline.XMax()) + ", y " + std::to_string(outline.YMin()) + " to " +
                          std::to_string(outline.YMax()) +
                          ") is not around its origin; a UI figure is drawn centred where it is placed");
}

} // namespace

void FigureChecker::Check(const LoadedAssets& assets, ValidationReport& report)
{
    // A set, so an atlas shared by several skeletons has its pictures reported once.
    std::set<std::string> drawnAtlases;
    for (const auto& [address, skeleton] : assets.Skeletons())
    {
        CheckAttachments(address, *skeleton, assets, report);
        drawnAtlases.insert(AtlasOf(*skeleton));
        if (std::string_view(address).starts_with("Skeleton/UI/")) CheckCentred(address, skeleton, report);
    }
    // An atlas that is not loaded is skipped here because CheckAttachments has already reported
    // it.
    for (const std::string& atlasAddress : drawnAtlases)
        if (const engine::SpriteAtlas* atlas = assets.Atlas(atlasAddress))
            CheckPictures(atlasAddress, *atlas, report);
}
