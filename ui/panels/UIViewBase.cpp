/*
 * Binds a panel view to the components on its game object, forwards name, layer and sorting order
 * to them, and pairs enabling and disabling with event registration. InjectMembers has to run
 * before Init, because Init asks the injected assetMgr for the loader that GetSprite uses later.
 * Dispose drops the injected pointers too, so a view that is bound again needs a new injection
 * first.
 */
#include "ui/panels/UIViewBase.h"

#include "core/assets/AssetMgr.h"
#include "core/injection/Injector.h"
#include "core/timer/Timer.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "tables/rules/GameHelperAtlas.h"
#include "ui/panels/UIManager.h"

#include <string>

std::string UIViewBase::Name() const
{
    return GetGameObject() != nullptr ? GetGameObject()->Name() : std::string();
}

void UIViewBase::SetName(std::string name)
{
    if (GetGameObject() != nullptr) GetGameObject()->SetName(std::move(name));
}

int UIViewBase::Layer() const
{
    return GetGameObject() != nullptr ? GetGameObject()->Layer() : 0;
}

void UIViewBase::SetLayer(int layer)
{
    if (GetGameObject() != nullptr) GetGameObject()->SetLayer(layer);
}

int UIViewBase::SortingOrder() const
{
    return Canvas != nullptr ? Canvas->SortingOrder() : 0;
}

void UIViewBase::SetSortingOrder(int order)
{
    if (Canvas != nullptr) Canvas->SetSortingOrder(order);
}

void UIViewBase::Init()
{
    m_Disposed = false;
    engine::GameObject* self = GetGameObject();
    Canvas = self->GetComponent<engine::Canvas>();
    m_CanvasGroup = self->GetComponent<engine::CanvasGroup>();
    // The group is added when the template has none; Canvas gets no such fallback, which is why
    // the sorting order methods test it for null.
    if (m_CanvasGroup == nullptr) m_CanvasGroup = self->AddComponent<engine::CanvasGroup>();
    loader =
        assetMgr != nullptr ? assetMgr->GetLoader(LumoFrameWork::AssetMgr::LoadType::AssetBundle) : nullptr;
}

void UIViewBase::Dispose()
{
    // These pointers are only borrowed, so they are cleared and nothing is deleted.
    Canvas = nullptr;
    timer = nullptr;
    uiMgr = nullptr;
    assetMgr = nullptr;
    loader = nullptr;
    m_CanvasGroup = nullptr;
    m_Disposed = true;
}

void UIViewBase::OnEnableView()
{
    // An override of OnEnableView that does not call this one also skips RegisterEvents.
    RegisterEvents();
}

void UIViewBase::OnDisableView()
{
    UnRegisterEvets();
}

void UIViewBase::InjectMembers(Injection::Injector& injector)
{
    injector.Member(timer);
    injector.Member(uiMgr);
    injector.Member(assetMgr);
}

std::shared_ptr<engine::Sprite> UIViewBase::GetSprite(const std::string& name,
                                                      GameEnum::AtlasType atlasType) const
{
    return GameHelper::GetSpriteAtlas(loader, name, atlasType);
}

std::shared_ptr<engine::Sprite> UIViewBase::GetSprite(int nameId, GameEnum::AtlasType atlasType) const
{
    // The id is looked up by its decimal text: 105 asks for the sprite "105".
    return GetSprite(std::to_string(nameId), atlasType);
}

void UIViewBase::ApplyViewSettings(UIViewBase& view, const engine::TemplateSettings& settings)
{
    // The current value is the fallback, so a default set by a derived view holds when the
    // template leaves the setting out.
    view.IsMask = settings.GetBool("IsMask", view.IsMask);
    view.AlwaysShow = settings.GetBool("AlwaysShow", view.AlwaysShow);
}
