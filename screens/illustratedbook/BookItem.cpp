/*
 * Draws one entry of the book into a reusable row and levels the entry up from the row's button.
 * ShowInfo stores the entry and the view, then RefreshInfos redraws everything from the stored
 * entry, ending with the combination cells. Those cells are copied from a hidden template cell and
 * kept in a pool that grows and does not shrink. A successful level-up goes through the same
 * RefreshInfos, so the row has one drawing path.
 */
#include "screens/illustratedbook/BookItem.h"

#include "core/LocalizationExtensions.h"
#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIAssetLookup.h"
#include "player/IllustratedBookInfo.h"
#include "player/NormalAttribution.h"
#include "screens/illustratedbook/IllustratedItem.h"
#include "tables/rows/IllustratedBookTable.h"
#include "ui/panels/UIViewBase.h"
#include "ui/redpoint/RedPointItem.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <string>

void BookItem::Register()
{
    engine::ComponentRegistry::Register<BookItem>(
        "BookItem",
        [](BookItem& item, const engine::TemplateSettings& s, engine::TemplateRefs& refs)
        {
            // A reference, so a row copied from the template copies its cells from the same place.
            item.m_ItemCopy = TemplateCopy::FromReference(s, "Item");
            refs.BindComponent<IllustratedItem>(s, "Item",
                                                [&item](IllustratedItem* cell) { item.Item = cell; });
            refs.BindComponent<UIButton>(s, "LvUpBtn", [&item](UIButton* button) { item.LvUpBtn = button; });
            refs.BindComponent<MyText>(s, "NameLvText", [&item](MyText* text) { item.NameLvText = text; });
            refs.BindComponent<MyText>(s, "AttrAddText", [&item](MyText* text) { item.AttrAddText = text; });
            refs.BindObject(s, "ImgHas", [&item](engine::GameObject* object) { item.ImgHas = object; });
            refs.BindObject(s, "ImgNo", [&item](engine::GameObject* object) { item.ImgNo = object; });
            refs.BindObject(s, "SpineLvUp", [&item](engine::GameObject* object) { item.SpineLvUp = object; });
            refs.BindComponent<RedPointItem>(s, "redPoint",
                                             [&item](RedPointItem* dot) { item.redPoint = dot; });
            // Optional: without this setting ImgGray stays null.
            if (s.Has("ImgGray"))
            {
                const engine::TemplateSettings sprite = s.GetObject("ImgGray");
                item.ImgGray = engine::UIAssetLookup::LoadAtlasSprite(
                    sprite.GetString("atlas"), sprite.GetString("sprite"), s.Where("ImgGray"));
            }
        });
}

void BookItem::Awake()
{
    FindParts();
}

void BookItem::FindParts()
{
    if (m_Found) return;
    m_Found = true;
    // The template reference wins; the path lookup is the fallback for a row whose Item was not
    // bound.
    if (Item == nullptr) GameHelper::GetILRComponentAtPath(GetTransform(), ItemPath, Item);
    // The template cell is a source for copies and is not shown itself. IllustratedItem::ShowInfo
    // switches its own object on, so copies need no extra step here.
    if (Item != nullptr) Item->GetGameObject()->SetActive(false);
    if (LvUpBtn != nullptr)
    {
        // Has to be read before RefreshInfos first swaps the button's sprite, or the grey one
        // could be kept as ImgGreen. ShowInfo therefore calls FindParts before it draws.
        if (const auto* image = LvUpBtn->GetGameObject()->GetComponent<engine::Image>())
            ImgGreen = image->Sprite();
        LvUpBtn->OnClickNotify.Add(engine::Action<UIButton*>([this](UIButton*) { OnBtnLvUpClick(); }));
    }
}

// May run before Awake, hence the FindParts call. The entry is kept as a plain pointer and must
// stay alive while the row can be redrawn or clicked; the view is kept through a handle and
// fetched again at each draw.
void BookItem::ShowInfo(IllustratedBookInfo* info, UIViewBase* viewBase)
{
    FindParts();
    m_Info = info;
    m_ViewBase = engine::Handle<UIViewBase>(viewBase);
    RefreshInfos();
}

// Safe to repeat, and does nothing until ShowInfo has given the row an entry. One result of
// IsCanStrength drives the effect, the button's sprite and the red dot, so the three agree within
// a draw.
void BookItem::RefreshInfos()
{
    if (m_Info == nullptr) return;
    const IllustratedBookInfo& info = *m_Info;
    const bool can = info.IsCanStrength();
    if (SpineLvUp != nullptr) SpineLvUp->SetActive(can);
    // Level 0 counts as not owned: at 0 ImgNo shows, from 1 on ImgHas does.
    if (ImgHas != nullptr) ImgHas->SetActive(info.CurLv() > 0);
    if (ImgNo != nullptr) ImgNo->SetActive(info.CurLv() <= 0);
    if (LvUpBtn != nullptr)
        if (auto* image = LvUpBtn->GetGameObject()->GetComponent<engine::Image>())
            image->SetSprite(can ? ImgGreen : ImgGray);
    if (redPoint != nullptr)
    {
        // The key depends on the entry, so a reused row needs it renewed; it is set before the dot
        // is switched on.
        redPoint->RedKey = IllustratedBookInfo::RedPointKey(info.Table->Type, info.Id());
        redPoint->GetGameObject()->SetActive(can);
    }
    if (NameLvText != nullptr)
        NameLvText->SetText(LocalizationExtensions::GetLocalizedString(info.Table->CombinationName) + "Lv." +
                            std::to_string(info.CurLv()));
    if (AttrAddText != nullptr)
    {
        const std::string name = info.Attribution != nullptr ? info.Attribution->Name() : std::string();
        // With the name "Attack" and a FactorStr of "5" this gives "Attack+5%"; an empty FactorStr
        // gives "Attack+0%". Without an attribution the name part is empty and "+5%" remains.
        AttrAddText->SetText(info.FactorStr.empty() ? name + "+0%" : name + "+" + info.FactorStr + "%");
    }
    SetCombinationData();
}

void BookItem::SetCombinationData()
{
    if (m_Info == nullptr) return;
    const std::vector<std::int32_t>& combination = m_Info->Table->Combination;
    engine::GameObject* parent = nullptr;
    // Copies go beside the template cell, under the same parent. Without that cell parent stays
    // null and no new cell is made.
    if (Item != nullptr && Item->GetTransform()->Parent() != nullptr)
        parent = Item->GetTransform()->Parent()->GetGameObject();
    // Adds just the cells that are lacking: with 3 made and a combination of 5, two are copied.
    // With 5 made and a combination of 2, nothing is copied and the loop further down hides the
    // last three.
    while (m_ItemList.size() < combination.size())
    {
        if (parent == nullptr || !m_ItemCopy.IsSet()) break;
        engine::GameObject* copy = m_ItemCopy.Instantiate(parent);
        IllustratedItem* cell = copy != nullptr ? copy->GetComponent<IllustratedItem>() : nullptr;
        // A failed copy must end the loop, since the pool would not grow and the condition would
        // stay true. The cells made so far are still filled.
        if (cell == nullptr)
        {
            engine::Log::Failure("BookItem: its combination cell " + std::string(ItemPath) +
                                 " could not be copied");
            break;
        }
        m_ItemList.push_back(cell);
    }
    const UIViewBase* view = m_ViewBase.Get();
    for (std::size_t j = 0; j < m_ItemList.size(); ++j)
    {
        if (j < combination.size())
            m_ItemList[j]->ShowInfo(*m_Info, combination[j], view);
        else
            m_ItemList[j]->GetGameObject()->SetActive(false);
    }
}

void BookItem::OnBtnLvUpClick()
{
    // Asked again at the click, because the grey state changes the button's sprite and does not
    // disable it.
    if (m_Info == nullptr || !m_Info->IsCanStrength()) return;
    if (m_Info->Strength()) RefreshInfos();
}
