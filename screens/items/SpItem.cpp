#include "screens/items/SpItem.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIAssetLookup.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/small/GrayComp.h"

#include <utility>

void SpItem::Register()
{
    engine::ComponentRegistry::Register<SpItem>(
        "SpItem",
        [](SpItem& item, const engine::TemplateSettings& s, engine::TemplateRefs& refs)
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

void SpItem::Awake()
{
    FindParts();
}

void SpItem::FindParts()
{
    if (m_Found) return;
    m_Found = true;
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "GrayComp", grayComp);
    GameHelper::GetILRComponentAtPath(root, "GrayComp/Icon", icon);
    GameHelper::GetILRComponentAtPath(root, "Select", select);
    GameHelper::GetILRComponentAtPath(root, "BgFrame", bgFrame);
    GameHelper::GetILRComponentAtPath(root, "CountTxt", countTxt);
    if (const engine::Transform* mask = root->Find("LockMask")) lockMask = mask->GetGameObject();
    if (auto* btn = GameHelper::GetILRComponent<UIButton>(root))
        btn->OnClickNotify.Add(engine::Action<UIButton*>(this, &SpItem::OnBtnClick));
    frames.clear();
    if (const engine::Transform* holder = root->Find("Frames"))
        for (const engine::GameObject* child : holder->GetGameObject()->Children())
            if (auto* image = child->GetComponent<engine::Image>()) frames.push_back(image);
    if (!lines.empty() && lines.front() != nullptr) normalLine = lines.front()->Sprite();
}

void SpItem::SetData(std::int32_t id, bool isSelect, bool isLock, std::shared_ptr<engine::Sprite> iconSprite,
                     const std::string& countProgress, int frame)
{
    FindParts();
    m_Id = id;
    if (lockMask != nullptr) lockMask->SetActive(isLock);
    if (select != nullptr) select->GetGameObject()->SetActive(isSelect);
    if (icon != nullptr && iconSprite) icon->SetSprite(std::move(iconSprite));
    if (bgFrame != nullptr && frame >= 0 && static_cast<std::size_t>(frame) < frames.size())
        bgFrame->SetSprite(frames[static_cast<std::size_t>(frame)]->Sprite());
    if (countTxt != nullptr) countTxt->SetText(countProgress);
    for (engine::Image* line : lines)
        if (line != nullptr) line->SetSprite(frame == MaxedFrame ? yellowLine : normalLine);
}

void SpItem::OnBtnClick(UIButton* button)
{
    (void)button;
    OnItemClick();
}

void SpItem::OnItemClick()
{
    if (m_Id == -1) return;
    if (OnItemClickEvent) OnItemClickEvent(m_Id);
}
