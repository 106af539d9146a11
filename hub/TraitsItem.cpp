/*
 * Fills one trait entry and reports taps on it by id. The parts are looked up once, by Awake or by
 * an earlier SetData, and the same step hooks up the button, which OnDestroy unhooks. A tap goes
 * from the button to OnItemClick and out through OnItemClickEvent with the id SetData stored last.
 */
#include "hub/TraitsItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

namespace
{
template <class T> T* At(const engine::GameObject* root, const char* path)
{
    const engine::GameObject* child = root->Find(path);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

void SetActive(engine::Component* part, bool active)
{
    if (part != nullptr) part->GetGameObject()->SetActive(active);
}
} // namespace

void TraitsItem::Awake()
{
    FindParts();
}

void TraitsItem::FindParts()
{
    // Guards the Add below as well: run twice, it would make one tap raise two events.
    if (m_Found) return;
    m_Found = true;
    const engine::GameObject* root = GetGameObject();
    select = At<engine::Image>(root, "Select");
    icon = At<engine::Image>(root, "Icon");
    unLock = At<engine::Image>(root, "UnLock");
    lockImage = At<engine::Image>(root, "Lock");
    qualityIcon = At<engine::Image>(root, "QualityIcon");
    desTxt = At<MyText>(root, "DesTxt");
    btn = root->GetComponent<UIButton>();
    m_Btn = engine::Handle<UIButton>(btn);
    if (btn != nullptr) btn->OnClickNotify.Add(engine::Action<UIButton*>(this, &TraitsItem::OnItemClick));
}

void TraitsItem::OnDestroy()
{
    // The button may be gone before this component, so it is reached through the handle and not
    // through btn.
    if (UIButton* button = m_Btn.Get())
        button->OnClickNotify.Remove(engine::Action<UIButton*>(this, &TraitsItem::OnItemClick));
    btn = nullptr;
}

void TraitsItem::SetData(int uid, bool isLock, std::shared_ptr<engine::Sprite> quality,
                         const std::string& des, std::shared_ptr<engine::Sprite> iconSprite)
{
    FindParts();
    // A uid of -1 makes the entry ignore taps, as before its first SetData.
    id = uid;
    SetActive(select, isLock);
    SetActive(lockImage, isLock);
    SetActive(unLock, !isLock);
    if (icon != nullptr && iconSprite != nullptr) icon->SetSprite(std::move(iconSprite));
    if (qualityIcon != nullptr && quality != nullptr)
    {
        qualityIcon->SetSprite(std::move(quality));
        // Has to follow SetSprite, because the size is taken from the sprite now set.
        qualityIcon->SetNativeSize();
    }
    if (desTxt != nullptr) desTxt->SetText(des);
}

void TraitsItem::OnItemClick(UIButton*)
{
    if (id == -1) return;
    OnItemClickEvent.Invoke(id);
}
