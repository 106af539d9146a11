/*
 * Finds the nodes of the settings template by path and draws the state it is given. Init fills the
 * pointers once, and Refresh may then be called as often as the settings change. The view reads no
 * setting itself; whatever it shows comes in through Refresh.
 */
#include "screens/setting/SettingPanelView.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

namespace
{
// Sets a marker only when its state differs, so a change of one switch does not touch the other's
// markers. A marker the template lacks is skipped.
void SetShown(engine::Transform* marker, bool shown)
{
    if (marker != nullptr && marker->GetGameObject()->ActiveSelf() != shown)
        marker->GetGameObject()->SetActive(shown);
}
} // namespace

void SettingPanelView::Register()
{
    engine::ComponentRegistry::Register<SettingPanelView>(
        "SettingPanelView", [](SettingPanelView& view, const engine::TemplateSettings& s,
                               engine::TemplateRefs&) { ApplyViewSettings(view, s); });
}

void SettingPanelView::Init()
{
    UIViewBase::Init();
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "Panel/CloseBtn", CloseBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/Audio", AudioBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/Effect", EFBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/CustomerServiceBtn", customerServiceBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/LanguageBtn", languageBtn);
    // These paths must match the template's node names; a node that is not found leaves its marker
    // null, which SetShown accepts.
    audioOpenTrans = root->Find("Panel/Audio/Open");
    audioCloseTrans = root->Find("Panel/Audio/Close");
    effectOpenTrans = root->Find("Panel/Effect/Open");
    effectCloseTrans = root->Find("Panel/Effect/Close");
    GameHelper::GetILRComponentAtPath(root, "Panel/VersionTxt", versionTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/ShowIdTxt", showIdTxt);
    // Neither is offered in this build.
    if (customerServiceBtn != nullptr) customerServiceBtn->GetGameObject()->SetActive(false);
    if (languageBtn != nullptr) languageBtn->GetGameObject()->SetActive(false);
}

void SettingPanelView::Refresh(bool playBgm, bool playEf, const std::optional<std::string>& guid,
                               const std::optional<std::string>& version)
{
    // Each pair gets opposite values, so exactly one marker of a switch is on: with playBgm true,
    // "Open" shows and "Close" is hidden.
    SetShown(audioOpenTrans, playBgm);
    SetShown(audioCloseTrans, !playBgm);
    SetShown(effectOpenTrans, playEf);
    SetShown(effectCloseTrans, !playEf);
    // Without a version the line keeps the text it has.
    if (versionTxt != nullptr && version) versionTxt->SetText(*version);
    if (showIdTxt != nullptr)
    {
        // The text in the widget, not guid, decides whether the line shows: an empty guid hides
        // it, and a missing one leaves the earlier text to decide.
        if (guid) showIdTxt->SetText(*guid);
        // Without an id (no mini-game login) the line has nothing to say and stays hidden.
        showIdTxt->GetGameObject()->SetActive(!showIdTxt->Text().empty());
    }
}
