/*
 * Draws one research node cell and turns a tap on it into a signal carrying the node's id.
 * FindParts looks up the cell's parts and hooks the button once, whether Awake or SetData comes
 * first. SetData then stores the id and repaints lock, selection, icon, level, slider and clock
 * from plain values, so the cell keeps no link to the node's data.
 */
#include "screens/research/ResearchItem.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <string>
#include <utility>

void ResearchItem::Register()
{
    engine::ComponentRegistry::Register<ResearchItem>(
        "ResearchItem", [](ResearchItem& item, const engine::TemplateSettings& s, engine::TemplateRefs& refs)
        { BindLineSettings(item, s, refs); });
}

void ResearchItem::Awake()
{
    FindParts();
}

void ResearchItem::FindParts()
{
    // The guard matters most for the click handler below: a second pass would add it again, and
    // one tap would then report twice.
    if (m_Found) return;
    m_Found = true;
    const engine::Transform* root = GetTransform();
    FindNodeParts(root);
    GameHelper::GetILRComponentAtPath(root, "Select", select_);
    GameHelper::GetILRComponentAtPath(root, "Timer", timer);
    GameHelper::GetILRComponentAtPath(root, "Slider", progress);
    itemBtn = GameHelper::GetILRComponent<UIButton>(root);
    if (itemBtn != nullptr)
        itemBtn->OnClickNotify.Add(engine::Action<UIButton*>(this, &ResearchItem::OnBtnClick));
}

void ResearchItem::SetData(std::int32_t id, bool select, bool isLock,
                           std::shared_ptr<engine::Sprite> iconSprite, std::int32_t current, std::int32_t max,
                           int frame, std::int64_t remainingTime)
{
    // A cell may be filled before its Awake has run, so the parts are looked up here as well.
    FindParts();
    m_Id = id;
    if (lockMask != nullptr) lockMask->SetActive(isLock);
    if (select_ != nullptr) select_->GetGameObject()->SetActive(select);
    if (icon != nullptr && iconSprite) icon->SetSprite(std::move(iconSprite));
    ShowNodeState(frame);
    if (countTxt != nullptr) countTxt->SetText(std::to_string(current) + "/" + std::to_string(max));
    if (progress != nullptr)
    {
        // A node whose row names no maximum counts as full rather than dividing by it.
        const float fill = max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 1.0f;
        // Level 3 of 5 gives 0.6; the casts come before the division because whole numbers would
        // give 0. Setting it without notifying keeps this repaint from looking like a change made
        // by the player.
        progress->SetValueWithoutNotify(fill);
    }
    // Callers pass -1 for a node that is not being researched, which hides the clock.
    if (timer != nullptr) timer->GetGameObject()->SetActive(remainingTime > 0);
}

void ResearchItem::OnBtnClick(UIButton* button)
{
    (void)button;
    OnItemClick();
}

void ResearchItem::OnItemClick()
{
    if (m_Id == -1) return;
    OnItemClickEvent.Invoke(m_Id);
}
