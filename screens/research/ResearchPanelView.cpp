/*
 * Paints the research screen from the manager's state and forwards cell taps as one signal.
 * Register reads the two button sprites from the template settings, and Init finds the nodes and
 * connects the cells. Refresh with the manager then walks the nodes and cells in step, fills the
 * card from the selected node and ends with the running block. The stone total and the countdown
 * have their own small entry points, so a stone change or a tick does not repaint the tree.
 */
#include "screens/research/ResearchPanelView.h"

#include "core/GameEnum.h"
#include "core/LocalizationExtensions.h"
#include "core/helpers/GameHelperComponents.h"
#include "core/helpers/GameHelperFormat.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIAssetLookup.h"
#include "player/ResearchInfo.h"
#include "player/ResearchMgr.h"
#include "screens/research/ResearchItem.h"
#include "screens/research/ResearchSelectedItem.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/TechTreeTable.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <cmath>
#include <string>

namespace
{

// Reads a setting that is an object with an atlas name and a sprite name. An absent setting gives
// null and loads nothing.
std::shared_ptr<engine::Sprite> SpriteSetting(const engine::TemplateSettings& s, const char* member)
{
    if (!s.Has(member)) return nullptr;
    const engine::TemplateSettings sprite = s.GetObject(member);
    return engine::UIAssetLookup::LoadAtlasSprite(sprite.GetString("atlas"), sprite.GetString("sprite"),
                                                  s.Where(member));
}

std::string Replace(std::string text, const std::string& mark, const std::string& value)
{
    // The search goes on behind the inserted value, so a value that contains the mark is not
    // replaced again. With mark "{0}" and value "30", "{0} min {0}" becomes "30 min 30". The mark
    // must not be empty: an empty one matches at every position and the loop would not end.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

} // namespace

void ResearchPanelView::Register()
{
    engine::ComponentRegistry::Register<ResearchPanelView>(
        "ResearchPanelView",
        [](ResearchPanelView& view, const engine::TemplateSettings& s, engine::TemplateRefs&)
        {
            ApplyViewSettings(view, s);
            view.greenSprite = SpriteSetting(s, "greenSprite");
            view.greySprite = SpriteSetting(s, "greySprite");
        });
}

void ResearchPanelView::Init()
{
    UIViewBase::Init();
    const engine::Transform* root = GetTransform();
    // The paths follow the template's node tree, so moving a node there needs the same change
    // here. The drawing code tests these pointers before use.
    GameHelper::GetILRComponentAtPath(root, "Panel/ResearchSelectedItem", selected);
    GameHelper::GetILRComponentAtPath(root, "Panel/ResearchTotalTxt", researchTotalText);
    GameHelper::GetILRComponentAtPath(root, "Panel/StrengthBtn/StrengthCostTxt", strengthCostText);
    GameHelper::GetILRComponentAtPath(root, "Panel/CurrentResearching/AdsBtn/Label", AdsText);
    GameHelper::GetILRComponentAtPath(root, "Panel/CurrentResearching/AdsBtn/AdsCostTxt", AdsCostText);
    GameHelper::GetILRComponentAtPath(root, "Panel/CurrentResearching/GemsBtn/GemsCostTxt", GemsCostText);
    GameHelper::GetILRComponentAtPath(root, "Panel/CurrentResearching/TimerText", TimerText);
    // Button and image sit on the same node; the type of the target field decides which component
    // is fetched. SetAvailable needs the pair, one for input and one for the look.
    GameHelper::GetILRComponentAtPath(root, "Panel/CurrentResearching/AdsBtn", AdsBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/CurrentResearching/AdsBtn", AdsBtnImage);
    GameHelper::GetILRComponentAtPath(root, "Panel/CurrentResearching/GemsBtn", GemsBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/CurrentResearching/GemsBtn", GemsBtnImage);
    // This node is switched on and off as a whole, so its game object is kept rather than a
    // component.
    if (const engine::Transform* running = root->Find("Panel/CurrentResearching"))
        ResearchingRoot = running->GetGameObject();
    GameHelper::GetILRComponentAtPath(root, "Panel/StrengthBtn", StrengthBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/StrengthBtn", StrengthBtnImage);
    GameHelper::GetILRComponentAtPath(root, "Panel/StrengthMaxBtn", StrengthMaxBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/CloseBtn", CloseBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/ContentView", scrollRect);
    if (const engine::Transform* dot = root->Find("Panel/StrengthBtn/hongdian"))
        StrengthRedPoint = dot->GetGameObject();

    // Both lists are emptied first, so a repeated Init neither keeps old cells nor forwards one
    // tap twice.
    items.clear();
    m_ItemClicks.clear();
    if (const engine::Transform* content = root->Find("Panel/ContentView/Viewport/Content"))
        items = GameHelper::GetILRComponentsInChildren<ResearchItem>(content, false);
    // The cells' signals are joined into one that carries the node id, so the panel connects once
    // and need not know how many cells there are.
    for (ResearchItem* item : items)
        m_ItemClicks.push_back(
            item->OnItemClickEvent.Connect([this](std::int32_t id) { OnItemClickedEvent.Invoke(id); }));
}

void ResearchPanelView::Refresh(double total)
{
    if (researchTotalText != nullptr) researchTotalText->SetText(GameHelper::ToIntString(total));
}

// Nodes and cells are paired by index, which is why the counts must agree. If they differ, the
// return leaves the card and the running block unchanged along with the cells.
void ResearchPanelView::Refresh(const ResearchMgr& researchMgr)
{
    const auto& infos = researchMgr.AllResearchInfos();
    // A tree of another size than the template's cells would put nodes on the wrong cells.
    if (infos.size() != items.size()) return;
    // 0 stands for no running research here, and the test against 0 below keeps a node with id 0
    // from being taken for the running one.
    const std::int32_t runningId = researchMgr.Researching() ? researchMgr.ResearchingId() : 0;
    for (std::size_t i = 0; i < infos.size(); ++i)
    {
        const ResearchInfo& info = *infos[i];
        std::shared_ptr<engine::Sprite> icon;
        if (info.ArtResearchTable != nullptr)
            icon = GetSprite(info.ArtResearchTable->IconId, GameEnum::AtlasType::Icon);
        // The running node gets its real remaining time and the others get -1, which hides their
        // clock.
        const std::int64_t remaining =
            runningId != 0 && info.Id() == runningId ? researchMgr.RemainingTime() : -1;
        // The icon is moved into the cell and is empty afterwards; the card therefore fetches its
        // own.
        items[i]->SetData(info.Id(), info.IsSelect(), !info.UnLock, std::move(icon), info.CurCount(),
                          info.MaxCount(), info.CurState(), remaining);
        // Duration and affordability are asked of the manager for the selected node alone, as the
        // cells do not show them.
        if (info.IsSelect())
            RefreshSelectedResearchInfo(info, researchMgr.ResearchDuration(info),
                                        researchMgr.CheckCanCost(info.Id()));
    }
    RefreshResearching(researchMgr);
}

void ResearchPanelView::RefreshResearching(const ResearchMgr& researchMgr)
{
    // Without a running node the whole block is hidden and its texts stay stale. They are written
    // again when a research runs, before the block can be seen with old values.
    const ResearchInfo* running = researchMgr.CurrentResearching();
    if (running == nullptr)
    {
        if (ResearchingRoot != nullptr) ResearchingRoot->SetActive(false);
        return;
    }
    if (ResearchingRoot != nullptr) ResearchingRoot->SetActive(true);
    const std::int32_t adsLeft = researchMgr.AdsLimit();
    const std::string total = std::to_string(researchMgr.TotalAdsLimit());
    // With 3 of 5 ads left the text is "(3/5)". A count of 0 or below is shown as "(0/5)", so a
    // negative number never appears.
    if (AdsCostText != nullptr)
        AdsCostText->SetText(adsLeft > 0 ? "(" + std::to_string(adsLeft) + "/" + total + ")"
                                         : "(0/" + total + ")");
    SetAvailable(AdsBtn, AdsBtnImage, adsLeft > 0);
    // The whole-number division turns 1800 into 30 and drops any remainder, so 90 gives 1. The
    // result replaces the "{0}" in the localized label.
    if (AdsText != nullptr)
        AdsText->SetText(Replace(LocalizationExtensions::GetLocalizedString(10974), "{0}",
                                 std::to_string(running->AdsTransformTime() / 60)));
    if (GemsCostText != nullptr)
        GemsCostText->SetText(GameHelper::ToIntString(researchMgr.ImmediateCostCount()));
    SetAvailable(GemsBtn, GemsBtnImage, researchMgr.CanImmediateCost());
}

void ResearchPanelView::RefreshSelectedResearchInfo(const ResearchInfo& info, std::int64_t researchTime,
                                                    bool canCost)
{
    std::shared_ptr<engine::Sprite> icon;
    if (info.ArtResearchTable != nullptr)
        icon = GetSprite(info.ArtResearchTable->IconId, GameEnum::AtlasType::Icon);
    // A locked node owns no effect yet, so its coming effect is passed as the current one too. An
    // unlocked node passes what it has now and what the next level brings.
    if (selected != nullptr)
        selected->SetData("", !info.UnLock, info.CurCount(), info.MaxCount(),
                          info.UnLock ? info.OwnStrFactor() : info.WillOwnStrFactor(),
                          info.WillOwnStrFactor(), std::move(icon), info.CurState(), researchTime);
    // The start button and the maximum button take turns, so one of them is visible at a time.
    const bool atMax = info.IsMaxLv();
    if (StrengthBtn != nullptr) StrengthBtn->GetGameObject()->SetActive(!atMax);
    if (StrengthMaxBtn != nullptr) StrengthMaxBtn->GetGameObject()->SetActive(atMax);
    // The cost text and the red dot are children of the start button, which is hidden at the
    // maximum, so they need no update.
    if (atMax) return;
    if (strengthCostText != nullptr) strengthCostText->SetText(std::to_string(info.NextLvCost));
    // Being able to pay is not enough: an affordable but locked node keeps the button grey and the
    // dot off.
    const bool available = canCost && info.UnLock;
    SetAvailable(StrengthBtn, StrengthBtnImage, available);
    if (StrengthRedPoint != nullptr) StrengthRedPoint->SetActive(available);
}

// Input and look are changed together, so a grey button does not take taps. A missing button or
// image is skipped without affecting the other.
void ResearchPanelView::SetAvailable(UIButton* button, engine::Image* image, bool available)
{
    if (button != nullptr) button->SetInteractable(available);
    if (image != nullptr) image->SetSprite(available ? greenSprite : greySprite);
}

void ResearchPanelView::UpdateTime(const std::string& text)
{
    // The text arrives already formatted; the panel sends it once a second while a research runs.
    if (TimerText != nullptr) TimerText->SetText(text);
}
