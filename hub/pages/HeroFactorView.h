#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "screens/items/PlayerAttriItem.h"
#include "ui/text/ScrollViewItemCachePool.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{
class GameObject;
class Transform;
} // namespace engine

class AttributionBase;
class HeroInfo;
class PlayerFactor01Item;
class UIButton;
class UIViewBase;

// The factor block of the hero page's first tab: the hero's own factors (style 1) or the list of
// every attribute bonus (style 2), the style switch and the hero change button.
class HeroFactorView
{
public:
    // The rows the list style makes at once.
    static constexpr int FactorRowPoolCount = 10;

    // Looks up the parts under root (nothing when root is missing); templateAddress and
    // rootPath name root inside the view's template, where the list's row pattern is copied from.
    HeroFactorView(engine::Transform* root, UIViewBase* viewBase, std::string templateAddress,
                   std::string rootPath);
    ~HeroFactorView();
    HeroFactorView(const HeroFactorView&) = delete;
    HeroFactorView& operator=(const HeroFactorView&) = delete;

    UIButton* ChangeRoleFactorStyleBtn = nullptr;
    UIButton* ChangeRoleBtn = nullptr;
    engine::GameObject* factor01 = nullptr;
    engine::GameObject* factor02 = nullptr;
    PlayerFactor01Item* playerFactor01Item = nullptr;
    // Which style the next press of the style button shows.
    bool showFactor1 = false;

    // An own factor of the hero was pressed (its line id).
    engine::Signal<HeroFactorView, std::int32_t> OnPlayerFactorClickEvent;

    void OnChangeRoleFactorStyleBtnClick();
    // One row per attribute; an empty list clears the rows.
    void RefreshPlayerFactors02(const std::vector<AttributionBase*>& factors);
    void RefreshPlayerFactor01(HeroInfo* heroInfo);
    // Rows of the list style shown now.
    int ShownFactorRows() const { return static_cast<int>(m_ShownRows.size()); }
    const std::vector<engine::Handle<PlayerAttriItem>>& ShownRows() const { return m_ShownRows; }

private:
    void OnPlayerFactorClick(std::int32_t id);

    UIViewBase* m_ViewBase = nullptr;
    ScrollViewItemCachePool<PlayerAttriItem> m_RowPool;
    std::vector<engine::Handle<PlayerAttriItem>> m_ShownRows;
    engine::Connection m_StyleBtnClick;
    engine::LifetimeGuard m_Lifetime;
};
