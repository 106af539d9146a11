/*
 * Binds a battle entity to one view and lets go of it again. The registry injects the managers
 * first and then calls Mediate, which leads to Init and Show; Dispose undoes this. The other
 * methods reach the view through View(), which reads a handle, so they cope with a view whose
 * object has gone.
 */
#include "core/entities/EntityBase.h"

#include "core/assets/AssetMgr.h"
#include "core/entities/EntityMgr.h"
#include "core/helpers/ToolsScene.h"
#include "core/models/ModelMgr.h"
#include "core/pools/PoolMgr.h"
#include "core/timer/Timer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace LumoFrameWork
{

EntityBase::EntityBase(std::int32_t guid) : m_Guid(guid) {}

EntityBase::~EntityBase() = default;

void EntityBase::InjectMembers(Injection::Injector& injector)
{
    injector.Member(poolMgr);
    injector.Member(modelMgr);
    injector.Member(entityMgr);
    injector.Member(timer);
    injector.Member(assetMgr);
}

void EntityBase::Mediate(ViewBase* view)
{
    // Set before the base call, since View() reads this handle and code run while binding may
    // already ask for it.
    m_ViewHandle = engine::Handle<ViewBase>(view);
    Mediator<ViewBase>::Mediate(view);
    Init();
    Show();
}

void EntityBase::Init()
{
    // Each manager may be null, as the registry skips injection when it has no context; the entity
    // then has no loader or model.
    loader = assetMgr != nullptr ? assetMgr->GetLoader(AssetMgr::LoadType::AssetBundle) : nullptr;
    m_Disposed = false;
    modelBase = modelMgr != nullptr ? modelMgr->GetModel<ModelBase>(m_Guid) : nullptr;
    inited = true;
}

void EntityBase::Pause(bool pause)
{
    ViewBase* view = View();
    if (view != nullptr && !view->Disposed()) view->Pause(pause);
}

void EntityBase::Freeze(bool freeze)
{
    ViewBase* view = View();
    if (view != nullptr && !view->Disposed()) view->Freeze(freeze);
}

void EntityBase::Dispose()
{
    // Set first, so a registry call that arrives during the teardown sees Disposed() and does not
    // dispose the entity again.
    m_Disposed = true;
    Unmediate();
    if (ViewBase* view = View())
    {
        if (m_DestroyViewOnDispose)
        {
            engine::GameObject::Destroy(view->GetGameObject());
        }
        else if (!delayDisposeView)
        {
            if (poolMgr != nullptr) poolMgr->DeSpawn(static_cast<IView*>(view), false);
        }
    }
    // A delayed view keeps its handle, so View() still finds it after Dispose.
    if (!delayDisposeView || m_DestroyViewOnDispose)
    {
        m_View = nullptr;
        m_ViewHandle.Reset();
    }
    // Cleared last, because giving the view back above needs poolMgr.
    loader = nullptr;
    modelBase = nullptr;
    poolMgr = nullptr;
    modelMgr = nullptr;
    entityMgr = nullptr;
    timer = nullptr;
    tableMgr = nullptr;
    assetMgr = nullptr;
    playStage = nullptr;
    userMgr = nullptr;
    audioMgr = nullptr;
}

void EntityBase::SetParent(engine::Transform* parent)
{
    ViewBase* view = View();
    if (parent == nullptr || view == nullptr) return;
    Tools::SetParent(view->GetTransform(), parent);
}

void EntityBase::SetParent(EntityBase* entity)
{
    if (entity == nullptr || entity->View() == nullptr) return;
    SetParent(entity->View()->GetTransform());
}

ViewBase* EntityBase::GetViewByCollider(const engine::Component* collider) const
{
    if (entityMgr == nullptr || collider == nullptr || collider->GetGameObject() == nullptr) return nullptr;
    if (ViewBase* registered = entityMgr->GetViewByTrans(collider->GetTransform())) return registered;
    return collider->GetGameObject()->GetComponent<ViewBase>();
}

void EntityBase::AddTargetLayer(GameEnum::Layer layer)
{
    // Keeping entries unique lets RemoveTargetLayer erase just one match.
    if (std::find(targetLayers.begin(), targetLayers.end(), layer) == targetLayers.end())
        targetLayers.push_back(layer);
}

void EntityBase::RemoveTargetLayer(GameEnum::Layer layer)
{
    const auto it = std::find(targetLayers.begin(), targetLayers.end(), layer);
    if (it != targetLayers.end()) targetLayers.erase(it);
}

bool EntityBase::CheckTargetLayer(const ViewBase* ohterView) const
{
    if (ohterView == nullptr || ohterView->GetGameObject() == nullptr) return false;
    const int layer = ohterView->GetGameObject()->Layer();
    return std::any_of(targetLayers.begin(), targetLayers.end(),
                       [layer](GameEnum::Layer target) { return MatchLayer(layer, target); });
}

bool EntityBase::MatchLayer(int layer, GameEnum::Layer targetLayer)
{
    const int named = engine::LayerMask::NameToLayer(GameEnum::ToString(targetLayer));
    // With a name that resolves to 8, layer 8 matches and 9 does not. A negative result is no
    // layer, so it must not equal a layer of -1.
    return named >= 0 && named == layer;
}

} // namespace LumoFrameWork
