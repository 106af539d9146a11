/*
 * Shows one of two factor panels at a time and fills both. The constructor looks up the parts,
 * prepares the row pool and flips the style once, so the panels start in a defined state; the
 * owner then calls the two refresh methods when values change. Those fill their panel whether or
 * not it is the visible one, and a press on a hero factor leaves through OnPlayerFactorClickEvent.
 */
#include "hub/pages/HeroFactorView.h"

#include "core/GameHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "player/AttributionBase.h"
#include "player/HeroInfo.h"
#include "screens/items/PlayerAttriItem.h"
#include "screens/items/PlayerFactor01Item.h"
#include "ui/panels/TemplateCopy.h"
#include "ui/panels/UIViewBase.h"
#include "ui/widgets/buttons/UIButton.h"

#include <utility>

namespace
{

constexpr const char* Factor01Path = "Factor/Factor01";
constexpr const char* Factor02Path = "Factor/Factor02";
constexpr const char* FactorContentPath = "Factor/Factor02/Scroll View/Viewport/Content";
constexpr const char* FactorRowPath = "Factor/Factor02/PlayerAttriItem";

engine::GameObject* ObjectAt(engine::Transform* root, const char* path)
{
    engine::Transform* found = root != nullptr ? root->Find(path) : nullptr;
    return found != nullptr ? found->GetGameObject() : nullptr;
}

} // namespace

HeroFactorView::HeroFactorView(engine::Transform* root, UIViewBase* viewBase, std::string templateAddress,
                               std::string rootPath)
    : m_ViewBase(viewBase)
{
    if (root == nullptr) return;
    GameHelper::GetILRComponentAtPath(root, "ChangeRoleFactorStyleBtn", ChangeRoleFactorStyleBtn);
    GameHelper::GetILRComponentAtPath(root, "ChangeRoleBtn", ChangeRoleBtn);
    factor02 = ObjectAt(root, Factor02Path);
    if (engine::GameObject* row = ObjectAt(root, FactorRowPath))
    {
        // This row only serves as the pattern, so it is hidden; the pool finds the same row in the
        // template by joining rootPath and FactorRowPath.
        row->SetActive(false);
        m_RowPool.Init(FactorRowPoolCount,
                       TemplateCopy(std::move(templateAddress), rootPath + "/" + FactorRowPath),
                       root->Find(FactorContentPath));
    }
    factor01 = ObjectAt(root, Factor01Path);
    GameHelper::GetILRComponentAtPath(root, Factor01Path, playerFactor01Item);
    if (playerFactor01Item != nullptr) playerFactor01Item->InitPlayerFactor01();
    if (ChangeRoleFactorStyleBtn != nullptr)
    {
        m_StyleBtnClick = ChangeRoleFactorStyleBtn->OnClickNotify.Connect(
            [this](UIButton*) { OnChangeRoleFactorStyleBtnClick(); });
        // showFactor1 is false here, so this hides factor01, shows factor02 and leaves the flag
        // true: the first press then shows factor01.
        OnChangeRoleFactorStyleBtnClick();
    }
}

HeroFactorView::~HeroFactorView() = default;

void HeroFactorView::OnChangeRoleFactorStyleBtnClick()
{
    if (factor01 != nullptr) factor01->SetActive(showFactor1);
    if (factor02 != nullptr) factor02->SetActive(!showFactor1);
    showFactor1 = !showFactor1;
}

void HeroFactorView::RefreshPlayerFactors02(const std::vector<AttributionBase*>& factors)
{
    // Every refresh starts from no rows, so a list that became empty shows none.
    m_RowPool.ResetPool();
    // Cleared together with the pool, because the handles point at rows just given back.
    m_ShownRows.clear();
    for (AttributionBase* factor : factors)
    {
        if (factor == nullptr) continue;
        PlayerAttriItem* row = m_RowPool.GetUsefulItem(-1);
        // When the pool hands out no row the list ends there; rows already filled stay.
        if (row == nullptr) break;
        // Moved to the end each time, so the rows follow the order of factors whichever row the
        // pool hands out.
        row->GetTransform()->SetAsLastSibling();
        row->SetData(factor->Name(), factor->ShowNowFactorStr());
        m_ShownRows.emplace_back(row);
    }
}

void HeroFactorView::RefreshPlayerFactor01(HeroInfo* heroInfo)
{
    if (playerFactor01Item == nullptr || heroInfo == nullptr) return;
    // The widget keeps the action; bound through the guard, it does nothing once this view part is gone.
    playerFactor01Item->RefreshPlayerFactor01(heroInfo, m_ViewBase,
                                              m_Lifetime.Bind(this, &HeroFactorView::OnPlayerFactorClick));
}

void HeroFactorView::OnPlayerFactorClick(std::int32_t id)
{
    OnPlayerFactorClickEvent.Invoke(id);
}
