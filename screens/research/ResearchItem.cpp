#include "screens/research/ResearchItem.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIAssetLookup.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/small/GrayComp.h"

#include <string>
#include <utility>

void ResearchItem::Register()
{
    engine::ComponentRegistry::Register<ResearchItem>(
        "ResearchItem",
        [](ResearchItem& item, const engine::TemplateSettings& s, engine::TemplateRefs& refs)
        {
            refs.BindComponents<engine::Image>(
                s, "lines", [&item](std::vector<engine::Image*> images) { item.lines = std::move(images); });
            if (s.Has("yellowLine"))
            {
                const engine::TemplateSettings sprite = s.GetObject("yellowLine");
                item.yellowLine = engine::UIAssetLookup::LoadAtlasSprite(
                    sprite.GetString("atlas"), sprite.GetString("sprite"), s.Where("yellowLine"));
            }
        });
}

void ResearchItem::Awake()
{
    FindParts();
}

void ResearchItem::FindParts()
{
    if (m_Found) return;
    m_Found = true;
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "GrayComp", grayComp);
    GameHelper::GetILRComponentAtPath(root, "GrayComp/Icon", icon);
    GameHelper::GetILRComponentAtPath(root, "Select", select_);
    GameHelper::GetILRComponentAtPath(root, "BgFrame", bgFrame);
    GameHelper::GetILRComponentAtPath(root, "CountTxt", countTxt);
    if (const engine::Transform* mask = root->Find("LockMask")) lockMask = mask->GetGameObject();
    GameHelper::GetILRComponentAtPath(root, "Timer", timer);
    GameHelper::GetILRComponentAtPath(root, "Slider", progress);
    itemBtn = GameHelper::GetILRComponent<UIButton>(root);
    if (itemBtn != nullptr) itemBtn->OnClickNotify.Add(engine::Action<UIButton*>(this, &ResearchItem::OnBtnClick));
    frames.clear();
    if (const engine::Transform* holder = root->Find("Frames"))
        for (const engine::GameObject* child : holder->GetGameObject()->Children())
            if (auto* image = child->GetComponent<engine::Image>()) frames.push_back(image);
    if (!lines.empty() && lines.front() != nullptr) normalLine = lines.front()->Sprite();
}

void ResearchItem::SetData(std::int32_t id, bool select, bool isLock, std::shared_ptr<engine::Sprite> iconSprite,
                           std::int32_t current, std::int32_t max, int frame, std::int64_t remainingTime)
{
    FindParts();
    m_Id = id;
    if (lockMask != nullptr) lockMask->SetActive(isLock);
    if (select_ != nullptr) select_->GetGameObject()->SetActive(select);
    if (icon != nullptr && iconSprite) icon->SetSprite(std::move(iconSprite));
    if (bgFrame != nullptr && frame >= 0 && static_cast<std::size_t>(frame) < frames.size())
        bgFrame->SetSprite(frames[static_cast<std::size_t>(frame)]->Sprite());
    if (countTxt != nullptr) countTxt->SetText(std::to_string(current) + "/" + std::to_string(max));
    if (progress != nullptr)
    {
        // A node whose row names no maximum counts as full rather than dividing by it.
        const float fill = max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 1.0f;
        progress->SetValueWithoutNotify(fill);
    }
    for (engine::Image* line : lines)
        if (line != nullptr) line->SetSprite(frame == MaxedFrame ? yellowLine : normalLine);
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
