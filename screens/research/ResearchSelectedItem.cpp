/*
 * Fills the card of the selected research node: a small node cell, an optional name, the effect
 * texts and the time a research would take. SetData looks up the parts on first use, passes the
 * level and icon on to the inner cell, and then chooses between two description blocks by lock
 * state and level.
 */
#include "screens/research/ResearchSelectedItem.h"

#include "core/helpers/GameHelperComponents.h"
#include "core/helpers/ToolsTime.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "screens/research/ResearchItem.h"
#include "ui/text/MyText.h"

#include <algorithm>
#include <limits>
#include <utility>

void ResearchSelectedItem::Register()
{
    engine::ComponentRegistry::Register<ResearchSelectedItem>("ResearchSelectedItem");
}

void ResearchSelectedItem::Awake()
{
    FindParts();
}

void ResearchSelectedItem::FindParts()
{
    // Awake and SetData both come here, in either order; the lookups run on the first call.
    if (m_Found) return;
    m_Found = true;
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "ResearchItem", researchItem);
    GameHelper::GetILRComponentAtPath(root, "NameTxt", NameTxt);
    GameHelper::GetILRComponentAtPath(root, "TimerText", TimerTxt);
    GameHelper::GetILRComponentAtPath(root, "Timer", Timer);
    GameHelper::GetILRComponentAtPath(root, "LockDesc/DescTxt", lockDesc);
    GameHelper::GetILRComponentAtPath(root, "UnlockDesc/DescTxt", unlockDesc);
    GameHelper::GetILRComponentAtPath(root, "UnlockDesc/NextDescTxt", unlockNextDesc);
}

// Gives the node that holds the text, so hiding it takes the block's other children along. It is
// null without a text or a parent, and the callers then skip the switch.
engine::GameObject* ResearchSelectedItem::Block(MyText* text)
{
    if (text == nullptr) return nullptr;
    const engine::Transform* parent = text->GetTransform()->Parent();
    return parent != nullptr ? parent->GetGameObject() : nullptr;
}

void ResearchSelectedItem::SetData(const std::string& name, bool locked, std::int32_t current,
                                   std::int32_t max, const std::string& desc, const std::string& nextDesc,
                                   std::shared_ptr<engine::Sprite> icon, int frame, std::int64_t researchTime)
{
    FindParts();
    // The id -1 makes the inner cell ignore taps, and the remaining time -1 keeps its clock
    // hidden.
    if (researchItem != nullptr)
        researchItem->SetData(-1, false, locked, std::move(icon), current, max, frame, -1);
    if (NameTxt != nullptr)
    {
        NameTxt->SetText(name);
        // The research screen passes no name: the line is hidden rather than shown empty.
        NameTxt->GetGameObject()->SetActive(!name.empty());
    }
    // Both blocks receive the current effect, and the switches below decide which one is seen.
    if (lockDesc != nullptr) lockDesc->SetText(desc);
    if (unlockDesc != nullptr) unlockDesc->SetText(desc);
    if (unlockNextDesc != nullptr) unlockNextDesc->SetText(nextDesc);
    // An unlocked node at 2 of 5 shows the block with the next effect. A locked node, or one at 5
    // of 5, shows the other block, which gets the single text. Equal values count as the maximum,
    // so 0 of 0 does too.
    const bool atMax = current == max;
    if (engine::GameObject* block = Block(lockDesc)) block->SetActive(atMax || locked);
    if (engine::GameObject* block = Block(unlockDesc)) block->SetActive(!atMax && !locked);
    // Keeps the cast below within 32 bits: a negative duration shows as 0 and an oversized one as
    // the largest value.
    const std::int64_t shown =
        std::clamp<std::int64_t>(researchTime, 0, std::numeric_limits<std::int32_t>::max());
    if (TimerTxt != nullptr)
    {
        TimerTxt->SetText(Tools::GetTimeHour(static_cast<std::int32_t>(shown)));
        // At the maximum there is no further level to research, so the duration and its clock icon
        // are both hidden.
        TimerTxt->GetGameObject()->SetActive(!atMax);
    }
    if (Timer != nullptr) Timer->GetGameObject()->SetActive(!atMax);
}
