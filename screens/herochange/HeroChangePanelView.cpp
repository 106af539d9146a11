/*
 * Draws the hero change screen from the data the panel hands it and sends taps back as signals.
 * Init finds the parts and prepares the cell pool; RefreshHeros then fills the cells and passes
 * the selected hero to HandleSelectInfo, which sets the buttons, experience bar, figure and factor
 * block. Figures load asynchronously and are cached by hero id, so the id wanted last is
 * remembered and compared when a load arrives. Most parts are checked for null before use, so a
 * template lacking one still shows the rest.
 */
#include "screens/herochange/HeroChangePanelView.h"

#include "core/GameEnum.h"
#include "core/assets/IResLoader.h"
#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "player/HeroInfo.h"
#include "screens/herochange/ProgressFill.h"
#include "screens/items/PlayerFactor01Item.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rules/GameHelperKeys.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"

#include <nlohmann/json.hpp>

#include <string>

namespace
{
// Used both for the copied cell pattern and for the lookup in Init, so the two name the same
// child.
constexpr const char* HeroItemPath = "Panel/HeroItem";

template <class T> void At(const engine::Transform* root, const char* path, T*& part)
{
    // T is deduced from the field passed in, so a field's declared type decides which component is
    // looked for at the path.
    GameHelper::GetILRComponentAtPath(root, path, part);
}

void SetActive(UIButton* button, bool active)
{
    if (button != nullptr) button->GetGameObject()->SetActive(active);
}
} // namespace

void HeroChangePanelView::Register()
{
    engine::ComponentRegistry::Register<HeroChangePanelView>(
        "HeroChangePanelView",
        [](HeroChangePanelView& view, const engine::TemplateSettings& s, engine::TemplateRefs&)
        {
            ApplyViewSettings(view, s);
            // The cell pattern is a child of this template: copied from wherever the template is read.
            const nlohmann::ordered_json ref = {{"item", {{"ref", HeroItemPath}}}};
            // Runs while the template is being read, so the pattern is already there when Init
            // sets up the pool. The small JSON object stands in for a setting named "item" that
            // refers to the cell's path.
            view.m_HeroItemCopy = TemplateCopy::FromReference(
                engine::TemplateSettings(ref, s.TemplateName(), s.ObjectPath(), s.ComponentType()), "item");
        });
    HeroItem::Register();
}

void HeroChangePanelView::Init()
{
    UIViewBase::Init();
    const engine::Transform* root = GetTransform();
    uiHeroDic.clear();
    At(root, "Panel/Btns/CloseBtn", CloseBtn);
    At(root, "Panel/Btns/AdBtn", AdBtn);
    At(root, "Panel/Btns/StrengthBtn", StrengthBtn);
    At(root, "Panel/Btns/EquippedBtn", EquippedBtn);
    At(root, "Panel/Btns/EquipBtn", EquipBtn);
    At(root, "Panel/Btns/AchieveBtn", AchieveBtn);
    At(root, "Panel/Btns/StrengthBtn/CraystalNumTxt", craystalNumTxt);
    At(root, "Panel/Btns/AdBtn/RewardCraystalNumTxt", rewardCraystalNumTxt);
    At(root, "Panel/Factor01", playerFactor01Item);
    // The block is set up here, before RefreshPlayerFactor01 can hand it a hero.
    if (playerFactor01Item != nullptr) playerFactor01Item->InitPlayerFactor01();
    At(root, HeroItemPath, heroPrefab);
    heroPrefabParent = GetTransform()->Find("Panel/HeroScrollView/Viewport/Content");
    // The pattern itself is not one of the list's cells, so it is hidden and its copies do the
    // showing.
    if (heroPrefab != nullptr) heroPrefab->GetGameObject()->SetActive(false);
    // The pool needs both something to copy and a parent to put the copies under; lacking either
    // it is left uninitialised and the miss is logged.
    if (heroPrefab != nullptr && heroPrefabParent != nullptr && m_HeroItemCopy.IsSet())
        heroItemPools.Init(HeroPoolCount, m_HeroItemCopy, heroPrefabParent);
    else
        engine::Log::Failure("the view has no hero cell (" + std::string(HeroItemPath) +
                             ") or no list content; it shows no heroes");
    At(root, "Panel/ExpLv/Progress/Fg", expFg);
    At(root, "Panel/ExpLv/LvTxt", lvTxt);
    At(root, "Panel/ExpLv/ProgressTxt", expProgressTxt);
    heroParent = GetTransform()->Find("Panel/Hero");
}

void HeroChangePanelView::RefreshHeros(const std::vector<std::shared_ptr<HeroInfo>>* infos, bool showAd,
                                       std::int32_t adRewardCount)
{
    if (infos == nullptr) return;
    // Cells are taken only while the list is empty. Later calls reuse them, so the pool is not
    // reset under cells already on screen.
    if (heroItems.empty())
    {
        heroItemPools.ResetPool();
        for (std::size_t i = 0; i < infos->size(); ++i)
        {
            HeroItem* item = heroItemPools.GetUsefulItem(-1);
            // A pool that gives no cell ends the loop, leaving fewer cells than heroes; the fill
            // loop below is bounded by both sizes.
            if (item == nullptr) break;
            heroItems.push_back(item);
        }
    }
    // The roster is fixed for the run; a cell without a hero (or a hero without a cell) is skipped.
    for (std::size_t i = 0; i < heroItems.size() && i < infos->size(); ++i)
        if (heroItems[i] != nullptr && (*infos)[i] != nullptr) SetInfo(*heroItems[i], *(*infos)[i]);
    ShowAd(showAd, adRewardCount);
    HeroInfo* selected = nullptr;
    // There is no break, so with two heroes marked the later one wins; with none marked the
    // details of the hero shown before stay on screen.
    for (const auto& info : *infos)
        if (info != nullptr && info->IsSelect) selected = info.get();
    HandleSelectInfo(selected);
}

void HeroChangePanelView::SetInfo(HeroItem& item, const HeroInfo& info)
{
    // A hero without an art row gets a null sprite instead of a read through a null pointer; the
    // grade icon below is handled alike.
    std::shared_ptr<engine::Sprite> icon =
        info.ArtHeroTable != nullptr ? GetSprite(info.ArtHeroTable->IconId, GameEnum::AtlasType::Icon)
                                     : nullptr;
    std::shared_ptr<engine::Sprite> quality =
        info.ArtHeroGradeTable != nullptr
            ? GetSprite(info.ArtHeroGradeTable->IconId, GameEnum::AtlasType::Icon)
            : nullptr;
    // The cell's callback leads to OnSelectHero here, which raises the signal the panel listens
    // to; the cell does not know the player.
    item.SetData(info.Id(), std::move(icon), std::move(quality), info.Name(),
                 "LV" + std::to_string(info.Lv()), info.IsLvMax, info.IsSelect, info.IsBattle(),
                 info.IsUnLock(), engine::Action<std::int32_t>(this, &HeroChangePanelView::OnSelectHero));
}

void HeroChangePanelView::ShowAd(bool show, std::int32_t rewardCount)
{
    if (AdBtn != nullptr) AdBtn->GetGameObject()->SetActive(show);
    // Set even while the button is hidden, so the text is right when it appears; a reward of 20
    // reads "+20".
    if (rewardCraystalNumTxt != nullptr) rewardCraystalNumTxt->SetText("+" + std::to_string(rewardCount));
}

void HeroChangePanelView::ShowCrystal(std::int32_t totalNum, std::int32_t costNum)
{
    if (craystalNumTxt == nullptr) return;
    craystalNumTxt->SetText(std::to_string(totalNum) + "/" + std::to_string(costNum));
    // A balance equal to the cost covers it: "5/5" is white, "4/5" is red.
    craystalNumTxt->SetColor(totalNum < costNum ? engine::Color::Red() : engine::Color::White());
}

void HeroChangePanelView::HandleSelectInfo(HeroInfo* info)
{
    if (info == nullptr) return;
    // The two flags pick the buttons: an owned hero that is not in battle gets equip and
    // strengthen, the owned battle hero gets equipped and strengthen, and one neither owned nor in
    // battle gets only the way to obtain it.
    const bool owned = info->IsUnLock();
    const bool battle = info->IsBattle();
    SetActive(EquippedBtn, battle);
    SetActive(EquipBtn, owned && !battle);
    SetActive(AchieveBtn, !owned);
    SetActive(StrengthBtn, owned);
    if (expFg != nullptr) expFg->SetfillAmount(ProgressFill(info->CurExp(), info->NextLvNeedExp));
    if (expProgressTxt != nullptr)
        expProgressTxt->SetText(std::to_string(info->CurExp()) + "/" + std::to_string(info->NextLvNeedExp));
    if (lvTxt != nullptr) lvTxt->SetText("LV " + std::to_string(info->Lv()));
    ShowHero(*info);
    RefreshPlayerFactor01(info);
}

void HeroChangePanelView::ShowHero(const HeroInfo& info)
{
    const std::int32_t heroId = info.Id();
    // Recorded before any return below, because OnHeroLoaded compares against it to decide whether
    // an arriving figure is still wanted.
    m_ShownHeroId = heroId;
    if (const auto kept = uiHeroDic.find(heroId); kept != uiHeroDic.end())
    {
        // The handle yields null once the figure has been destroyed elsewhere, so a cached entry
        // alone does not prove there is something to show.
        if (engine::GameObject* figure = kept->second.Get())
        {
            SetCurUIHero(figure);
            return;
        }
        // Both records of the lost figure are dropped; were the id left among the asked ones, the
        // check below would stop it from being loaded again.
        uiHeroDic.erase(kept);
        m_AskedHeroes.erase(heroId);
    }
    // One load per hero: a selection while its figure is on the way waits for that load.
    if (m_AskedHeroes.contains(heroId) || heroParent == nullptr || info.ArtHeroTable == nullptr) return;
    // Tested before the id is marked as asked, so a later selection can still load the figure once
    // a loader is there.
    if (loader == nullptr)
    {
        engine::Log::Failure("no loader; the figure of hero " + std::to_string(heroId) + " is not shown");
        return;
    }
    // Marked before the load starts, so a refresh during loading does not ask again. The former
    // figure stays visible until the new one arrives.
    m_AskedHeroes.insert(heroId);
    // A ResourceId of 3 gives the name "UI_3", from which the helper builds the asset key.
    const std::string key = GameHelper::GetUISpineKey(GameEnum::SpineArtType::UI_Heros,
                                                      "UI_" + std::to_string(info.ArtHeroTable->ResourceId));
    // The load can outlast the view, so the callback checks a handle rather than capturing this.
    const engine::Handle<HeroChangePanelView> self(this);
    loader->LoadAsync<engine::TemplateAsset>(
        key,
        [self, heroId](std::shared_ptr<engine::TemplateAsset> asset)
        {
            HeroChangePanelView* view = self.Get();
            if (view == nullptr || !asset || view->heroParent == nullptr) return;
            view->OnHeroLoaded(heroId, engine::Instantiate(*asset, view->heroParent->GetGameObject()));
        },
        false, [key] { engine::Log::Failure("the hero figure " + key + " could not be loaded"); });
}

void HeroChangePanelView::OnHeroLoaded(std::int32_t heroId, engine::GameObject* figure)
{
    if (figure == nullptr) return;
    engine::Transform* trans = figure->GetTransform();
    // Position and scale are relative to the parent, so every figure stands at the same spot and
    // at HeroScale whatever its template holds.
    trans->SetLocalPosition({0.0f, 0.0f, 0.0f});
    trans->SetLocalScale({HeroScale, HeroScale, HeroScale});
    // Stored before the choice below, so a late figure is kept too. If hero 1 is asked for and
    // hero 2 selected meanwhile, hero 1's figure arrives hidden and a later selection shows it
    // without a load.
    uiHeroDic[heroId] = engine::Handle<engine::GameObject>(figure);
    // Kept for later; shown only while that hero is still the one the screen shows.
    if (heroId == m_ShownHeroId)
        SetCurUIHero(figure);
    else
        figure->SetActive(false);
}

void HeroChangePanelView::SetCurUIHero(engine::GameObject* figure)
{
    engine::GameObject* current = curUIHero.Get();
    // Refreshing the same hero comes through here again; comparing first keeps its figure from
    // being switched off and on. The figure must not be null, which both callers check.
    if (current != nullptr && current != figure) current->SetActive(false);
    curUIHero = engine::Handle<engine::GameObject>(figure);
    figure->SetActive(true);
}

void HeroChangePanelView::RefreshPlayerFactor01(HeroInfo* heroInfo)
{
    if (playerFactor01Item == nullptr) return;
    // The block gets the hero as it is, null included, along with a callback that ends in the
    // signal the panel turns into a factor choice.
    playerFactor01Item->RefreshPlayerFactor01(
        heroInfo, this, engine::Action<std::int32_t>(this, &HeroChangePanelView::OnPlayerFactorClick));
}

void HeroChangePanelView::OnSelectHero(std::int32_t heroId)
{
    OnSelectHeroEvent.Invoke(heroId);
}

void HeroChangePanelView::OnPlayerFactorClick(std::int32_t id)
{
    OnPlayerFactorClickEvent.Invoke(id);
}

void HeroChangePanelView::Dispose()
{
    // Lets go of the pointers without destroying cells or figures. An empty list makes the next
    // RefreshHeros take its cells from the pool anew.
    heroItems.clear();
    uiHeroDic.clear();
    curUIHero = {};
    UIViewBase::Dispose();
}

void HeroChangePanelView::OnDestroy()
{
    // The free cells wait under the pool's own object; they go with the view.
    if (engine::GameObject* pool = heroItemPools.CachePoolRoot()) engine::GameObject::Destroy(pool);
}
