#pragma once

#include "ui/panels/TemplateCopy.h"
#include "ui/panels/UIViewBase.h"

#include <vector>

namespace engine
{
class GameObject;
class TemplateSettings;
class Transform;
} // namespace engine

class RewardInfo;
class RewardItem;
class UIButton;

// The reward grid: the draw-result screen's view and the base of the other reward screens'
// views. Its cells are copies of the template cell "Panel/RewardItem" (the setting
// "_rewardItem" references it), 35 made up front and more on demand, recycled between shows.
// Free cells wait inactive under the view's own object, so they go with the view.
class RewardPanelView : public UIViewBase
{
public:
    static constexpr int InitCount = 35;
    static constexpr int Capacity = 40;
    static constexpr float PopStep = 0.05f;

    // The authored cell the copies are made from (kept inactive, never shown itself).
    engine::GameObject* _rewardItem = nullptr;
    std::vector<RewardItem*> pools;
    // The cells' parent while shown.
    engine::Transform* content = nullptr;
    std::vector<RewardItem*> waitToBackItems;
    UIButton* CloseBtn = nullptr;
    UIButton* Generate11Btn = nullptr;
    UIButton* Generate35Btn = nullptr;

    void Init() override;
    // Shows one cell per reward, popping in PopStep seconds apart.
    virtual void ShowReward(const std::vector<RewardInfo>& infos);
    // Gives every shown cell back, its pop ended without callbacks.
    void BackAllItem();

    static void Register();
    // The settings of every reward grid (the view settings and the template cell); the
    // settings function of each derived view calls it.
    static void ApplyRewardSettings(RewardPanelView& view, const engine::TemplateSettings& settings);

private:
    RewardItem* NewItem();
    RewardItem* TakeItem();
    void BackItem(RewardItem* item);

    TemplateCopy m_ItemCopy;
};
