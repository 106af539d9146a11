/*
 * Ties component names used in templates to C++ types, each with a function that moves template
 * settings into a component. Plain values are read with the component's current value as the
 * fallback, so a setting left out keeps the default from the class. Pointers to other components
 * go through TemplateRefs, which hands them to a callback that stores them in the field. Shared
 * base settings are applied by UIContent or ApplyUIButton, and the small templates cover types
 * that need nothing of their own.
 */
#include "ui/widgets/WidgetComponentTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIAssetLookup.h"
#include "engine/ui/UIContent.h"
#include "ui/widgets/buttons/Block.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/buttons/UIIgnoreAlphaButton.h"
#include "ui/widgets/cells/CombineItem.h"
#include "ui/widgets/cells/RelicItem.h"
#include "ui/widgets/cells/RewardItem.h"
#include "ui/widgets/dev/DelayDisable.h"
#include "ui/widgets/dev/FpsCounter.h"
#include "ui/widgets/dev/TestPanels.h"
#include "ui/widgets/image/ChildImage.h"
#include "ui/widgets/lists/AssociationGridAdaptor.h"
#include "ui/widgets/lists/BasicSkillItemGridAdapter.h"
#include "ui/widgets/lists/RelicGridAdapter.h"
#include "ui/widgets/lists/RoleCellPrefabComp.h"
#include "ui/widgets/lists/RoleGridAdapter.h"
#include "ui/widgets/lists/RollerGirdAdapter.h"
#include "ui/widgets/lists/ShopAdapter.h"
#include "ui/widgets/lists/TaskGridAdapter.h"
#include "ui/widgets/small/ProgressCursor.h"

#include <string>
#include <vector>

namespace
{
using engine::TemplateRefs;
using engine::TemplateSettings;

// Serves UIButton directly and UIIgnoreAlphaButton as the first half of its own function, so a
// setting added here reaches both.
void ApplyUIButton(UIButton& button, const TemplateSettings& s, TemplateRefs& refs)
{
    engine::UIContent::ApplyButton(button, s, refs);
    button.ID = s.GetInt("ID", button.ID);
    button.ShowTween = s.GetBool("ShowTween", button.ShowTween);
    button.ClickIntervalTime = s.GetFloat("ClickIntervalTime", button.ClickIntervalTime);
    button.DefaultAudio = s.GetInt("DefaultAudio", button.DefaultAudio);
    button.IsLongPress = s.GetBool("IsLongPress", button.IsLongPress);
    // Passed on unchecked: UIButton::Awake replaces a value of zero or less with 8 before it
    // divides by it.
    button.ClickCountOneSecond = s.GetInt("ClickCountOneSecond", button.ClickCountOneSecond);
}

// "sprite" names a sprite, or with "atlas" a sprite of that atlas.
std::shared_ptr<engine::Sprite> SpriteSetting(const TemplateSettings& s, const char* member,
                                              const char* atlasMember)
{
    // Null here means that the setting is absent, which lets the caller keep the sprite it already
    // has.
    if (!s.Has(member)) return nullptr;
    const std::string name = s.GetString(member);
    return s.Has(atlasMember)
               ? engine::UIAssetLookup::LoadAtlasSprite(s.GetString(atlasMember), name, s.Where(member))
               : engine::UIAssetLookup::LoadSprite(name, s.Where(member));
}

// For grids whose settings are just those of the recycling grid. A grid with a setting of its own
// needs its own function, which should still call ApplyRecyclingGrid.
template <class Grid> void RegisterGrid(const char* name)
{
    engine::ComponentRegistry::Register<Grid>(name,
                                              [](Grid& grid, const TemplateSettings& s, TemplateRefs& refs)
                                              { engine::UIContent::ApplyRecyclingGrid(grid, s, refs); });
}

// The list counterpart of RegisterGrid; the two differ in the UIContent function they call, so a
// type has to be registered with the one that matches its base.
template <class List> void RegisterList(const char* name)
{
    engine::ComponentRegistry::Register<List>(name,
                                              [](List& list, const TemplateSettings& s, TemplateRefs& refs)
                                              { engine::UIContent::ApplyRecyclingList(list, s, refs); });
}

// For components that read nothing from the template. The empty function ignores its settings, so
// a value written there for such a type has no effect.
template <class T> void RegisterPlain(const char* name)
{
    engine::ComponentRegistry::Register<T>(name, [](T&, const TemplateSettings&, TemplateRefs&) {});
}
} // namespace

// The name strings are separate from the C++ types: renaming a class does not change the name it
// is registered under, and changing a string breaks the templates that use the old one.
void WidgetComponentTypes::Register()
{
    engine::ComponentRegistry::Register<UIButton>("UIButton", ApplyUIButton);
    engine::ComponentRegistry::Register<UIIgnoreAlphaButton>(
        "UIIgnoreAlphaButton",
        [](UIIgnoreAlphaButton& button, const TemplateSettings& s, TemplateRefs& refs)
        {
            // UIIgnoreAlphaButton is passed as a UIButton, so the common button settings are
            // filled in before its own threshold.
            ApplyUIButton(button, s, refs);
            button.alpahThreshold = s.GetFloat("alpahThreshold", button.alpahThreshold);
        });
    engine::ComponentRegistry::Register<ChildImage>(
        "ChildImage",
        [](ChildImage& image, const TemplateSettings& s, TemplateRefs& refs)
        {
            engine::UIContent::ApplyGraphic(image, s, refs);
            // The sprite is replaced only when one was obtained; a null result leaves the image's
            // present sprite in place.
            if (auto sprite = SpriteSetting(s, "sprite", "atlas")) image.SetSprite(std::move(sprite));
            // Read as a plain number and checked before the cast, so that no value outside the
            // enum reaches the image. For example, -1 is reported and the direction stays as it
            // was, while a missing setting writes the current direction back.
            const int direction = s.GetInt("fillDirection", static_cast<int>(image.fillDirection()));
            if (direction >= 0 && direction <= static_cast<int>(ChildImage::FillDirection::Down))
                image.SetfillDirection(static_cast<ChildImage::FillDirection>(direction));
            else
                s.ReportWrongType("fillDirection", "a fill direction 0 to 3");
            image.SetfillAmount(s.GetFloat("fillAmount", image.fillAmount()));
            image.SetfillCenter(s.GetBool("fillCenter", image.fillCenter()));
        });
    engine::ComponentRegistry::Register<ProgressCursor>(
        "ProgressCursor",
        [](ProgressCursor& cursor, const TemplateSettings& s, TemplateRefs&)
        {
            cursor.StartPos = s.GetVector3("StartPos", cursor.StartPos);
            cursor.EndPos = s.GetVector3("EndPos", cursor.EndPos);
        });
    engine::ComponentRegistry::Register<Block>(
        "Block",
        [](Block& block, const TemplateSettings& s, TemplateRefs& refs)
        {
            // Without the setting the list is left alone. With it the list is cleared first, so
            // applying settings again replaces the sprites and does not append to them.
            if (s.Has("sprites"))
            {
                const std::vector<std::string> names = s.GetStringArray("sprites");
                // One atlas name covers the whole list; when it is empty, each name is loaded as a
                // sprite by itself.
                const std::string atlas = s.GetString("atlas");
                block.sprites.clear();
                // One entry is pushed per name, in template order, because Block::Awake picks the
                // logo by position: of two names, the second is used.
                for (const std::string& name : names)
                    block.sprites.push_back(
                        atlas.empty()
                            ? engine::UIAssetLookup::LoadSprite(name, s.Where("sprites"))
                            : engine::UIAssetLookup::LoadAtlasSprite(atlas, name, s.Where("sprites")));
            }
            // A total of zero or less is accepted; Block::UpdateProgress then draws a full bar and
            // does not divide by it.
            block.total = s.GetFloat("total", block.total);
            // The callbacks hold the block by reference, so it must stay at the same address until
            // its references are bound. Block checks all three pointers before use.
            refs.BindComponent<engine::Image>(s, "logo",
                                              [&block](engine::Image* image) { block.logo = image; });
            refs.BindComponent<engine::Image>(s, "progressBg",
                                              [&block](engine::Image* image) { block.progressBg = image; });
            refs.BindComponent<ProgressCursor>(s, "Cursor",
                                               [&block](ProgressCursor* cursor) { block.Cursor = cursor; });
        });

    RegisterPlain<CombineItem>("CombineItem");
    RegisterPlain<RelicItem>("RelicItem");
    RegisterPlain<RewardItem>("RewardItem");
    RegisterGrid<TaskGridAdapter::TaskGridAdapter>("TaskGridAdapter");
    RegisterGrid<BasicSkillItemGridAdapter::BasicSkillItemGridAdapter>("BasicSkillItemGridAdapter");
    RegisterGrid<CustomScrollList::RoleGridAdapter>("RoleGridAdapter");
    RegisterGrid<CustomScrollList::RollerGirdAdapter>("RollerGirdAdapter");
    RegisterList<RelicGridAdapter::RelicGridAdapter>("RelicGridAdapter");
    RegisterList<Shop::Lists::ShopAdapter>("ShopAdapter");
    // Its one setting is the grid that follows it, and the bound type restricts that to a
    // RollerGirdAdapter.
    engine::ComponentRegistry::Register<AssociationGridAdaptor>(
        "AssociationGridAdaptor",
        [](AssociationGridAdaptor& coupling, const TemplateSettings& s, TemplateRefs& refs)
        {
            refs.BindComponent<CustomScrollList::RollerGirdAdapter>(
                s, "Follower",
                [&coupling](CustomScrollList::RollerGirdAdapter* grid) { coupling.Follower = grid; });
        });
    RegisterPlain<RoleCellPrefabComp>("RoleCellPrefabComp");

    engine::ComponentRegistry::Register<LumoFrameWork::FpsCounter>(
        "FpsCounter", [](LumoFrameWork::FpsCounter&, const TemplateSettings&, TemplateRefs&) {});
    engine::ComponentRegistry::Register<DelayDisable>(
        "DelayDisable", [](DelayDisable& delay, const TemplateSettings& s, TemplateRefs&)
        { delay.DelayDisableTime = s.GetFloat("DelayDisableTime", delay.DelayDisableTime); });
    RegisterPlain<DelayShow>("DelayShow");

#if GAME_DEVELOPMENT
    // Compiled only when GAME_DEVELOPMENT is set, so templates used in other builds must not
    // depend on these two screens.
    TestPanelView::Register();
    TestLanguagePanelView::Register();
#endif
}
