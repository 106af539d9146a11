/*
 * Runs one tab of the draw carousel. Awake finds the tab's parts and connects its button, SetData
 * fills in the pool and place, and MoveTo slides the tab there. A press is passed on through
 * OnItemBtnClickEvent with the current Id and ShowId; the tab does not move itself in response.
 */
#include "liveops/lottery/ShopGenerateItem.h"

#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "liveops/lottery/LotteryMgr.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

void ShopGenerateItem::Register()
{
    engine::ComponentRegistry::Register<ShopGenerateItem>(
        "ShopGenerateItem",
        [](ShopGenerateItem& item, const engine::TemplateSettings& s, engine::TemplateRefs&)
        {
            // The current value is passed as the fallback, so a template without the setting
            // leaves the tab at -1.
            item.Id = s.GetInt("Id", item.Id);
            item.ShowId = s.GetInt("ShowId", item.ShowId);
        });
}

void ShopGenerateItem::Awake()
{
    const engine::Transform* self = GetTransform();
    // The image and the button sit on the same object, so the whole background takes the press.
    GameHelper::GetILRComponentAtPath(self, "Views/Bg", bg);
    GameHelper::GetILRComponentAtPath(self, "Views/Bg", btn);
    GameHelper::GetILRComponentAtPath(self, "Views/TitleBg", titleBg);
    GameHelper::GetILRComponentAtPath(self, "Views/TitleTxt", titleTxt);
    select = GetGameObject()->Find("Views/Select");
    if (btn != nullptr) m_Click = btn->OnClickNotify.Connect([this](UIButton*) { OnItemBtnClick(); });
}

void ShopGenerateItem::OnItemBtnClick()
{
    if (ShowId == -1) return;
    OnItemBtnClickEvent.Invoke(Id, ShowId);
}

void ShopGenerateItem::SetData(std::int32_t id, std::int32_t showId, std::shared_ptr<engine::Sprite> sprite)
{
    Id = id;
    ShowId = showId;
    if (titleTxt != nullptr) titleTxt->SetText(LotteryMgr::GetTypeStr(id));
    if (bg != nullptr) bg->SetSprite(std::move(sprite));
    if (select != nullptr) select->SetActive(showId == 1);
}

void ShopGenerateItem::MoveTo(engine::Vector3 pos, float scale)
{
    // Running tweens are stopped first; otherwise an old move and a new one would both drive the
    // transform when places change again within MoveSeconds.
    m_Move.Kill();
    m_Scale.Kill();
    m_Move = engine::DoLocalMove(GetTransform(), pos, MoveSeconds);
    m_Move.SetOwner(this);
    m_Scale = engine::DoScale(GetTransform(), scale, MoveSeconds);
    m_Scale.SetOwner(this);
}
