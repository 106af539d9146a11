/*
 * Shows the reward lines and the best damage of a result panel. Init collects the list's existing
 * cells and the text and button by path; no cell is created here, so the template sets how many
 * lines can be seen. ShowReward fills those cells from the front, and ShowMaxAtk runs a tween that
 * writes the number into the text. Both need Init to have run.
 */
#include "battle/dungeonpanels/SpecialChapterResultPanelView.h"

#include "core/GameMath.h"
#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/cells/RewardItem.h"

void SpecialChapterResultPanelView::Register()
{
    engine::ComponentRegistry::Register<SpecialChapterResultPanelView>(
        "SpecialChapterResultPanelView",
        [](SpecialChapterResultPanelView& view, const engine::TemplateSettings& s, engine::TemplateRefs&)
        { ApplyViewSettings(view, s); });
}

void SpecialChapterResultPanelView::Init()
{
    UIViewBase::Init();
    const engine::GameObject* root = GetGameObject();
    engine::GameObject* list = root != nullptr ? root->Find("Panel/ScrollView/Viewport/Content") : nullptr;
    content = list != nullptr ? list->GetTransform() : nullptr;
    GameHelper::GetILRComponentAtPath<MyText>(GetTransform(), "Panel/Title/MaxAtkTxt", maxAtkTxt);
    GameHelper::GetILRComponentAtPath<UIButton>(GetTransform(), "Panel/CloseBtn", CloseBtn);
    // The order of this list is the order in which lines are shown, since ShowReward pairs cell i
    // with line i.
    items = GameHelper::GetILRComponentsInChildren<RewardItem>(content, true);
    // The scroll view (the content's grandparent) shows the list.
    if (engine::GameObject* scroll = root != nullptr ? root->Find("Panel/ScrollView") : nullptr)
        scroll->SetActive(true);
}

void SpecialChapterResultPanelView::ShowReward(std::vector<RewardInfo>& infos)
{
    if (infos.size() > items.size())
        engine::Log::Failure(std::to_string(infos.size()) + " reward lines and " +
                             std::to_string(items.size()) + " cells; the lines past the cells are not shown");
    // The loop runs over the cells, not the lines, so leftover cells are switched off. With 5
    // cells and 3 lines, cells 0 to 2 are filled and 3 and 4 hidden; with 7 lines, all 5 are
    // filled and the last two lines are only logged.
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        RewardItem* cell = items[i];
        const bool used = i < infos.size();
        cell->GetGameObject()->SetActive(used);
        if (!used) continue;
        RewardInfo& info = infos[i];
        cell->SetData(GetSprite(info.QualityIcon, GameEnum::AtlasType::Icon),
                      GetSprite(info.Icon, GameEnum::AtlasType::Icon), info.QualityType, info.RewardType,
                      info.Count, true, info.Des);
        // Hands over the address of the line itself, which is why infos is taken by non-const
        // reference and must stay in place afterwards.
        cell->SetData(&info);
    }
}

void SpecialChapterResultPanelView::ShowMaxAtk(double maxAtk)
{
    // An earlier count is stopped first, or two tweens would write m_ShownAtk and the text in
    // turn. The zero is then written at once, so the old number does not linger until the first
    // step.
    m_MaxAtkTween.Kill();
    m_ShownAtk = 0.0;
    if (maxAtkTxt != nullptr) maxAtkTxt->SetText(GameMath::GetDoubleString(0.0, true));
    m_MaxAtkTween = engine::To([this] { return m_ShownAtk; },
                               [this](double value)
                               {
                                   m_ShownAtk = value;
                                   if (maxAtkTxt != nullptr)
                                       maxAtkTxt->SetText(GameMath::GetDoubleString(value, true));
                               },
                               maxAtk, MaxAtkSeconds);
    // Both functions of the tween capture this, so the view is named as its owner.
    m_MaxAtkTween.SetOwner(this);
}
