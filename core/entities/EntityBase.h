#pragma once

#include "core/GameEnum.h"
#include "core/entities/IEntity.h"
#include "core/entities/ViewBase.h"
#include "core/injection/IInjectable.h"
#include "core/world/IDispose.h"
#include "core/world/IGuide.h"
#include "core/world/IUpdate.h"
#include "core/world/Mediator.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <vector>

namespace engine
{
class Component;
class Transform;
} // namespace engine

// Managers of later libraries; the entity classes that can see them inject them.
class TableManager;
class UserMgr;
class PlayStage;
class AudioMgr;
class GuideTable;

namespace LumoFrameWork
{

class AssetMgr;
class EntityMgr;
class IResLoader;
class ModelBase;
class ModelMgr;
class PoolMgr;
class Timer;

// Base of every battle entity: the logic half of a battle object, driving one pooled view. Its
// guid is its model's guid, so it finds its model by its own guid. Made, injected and mediated
// by the EntityMgr, which owns it.
class EntityBase : public Mediator<ViewBase>,
                   public IEntity,
                   public IDispose,
                   public IGuide,
                   public IUpdate,
                   public Injection::IInjectable
{
public:
    static constexpr bool MarkedEntity = true;

    explicit EntityBase(std::int32_t guid);
    ~EntityBase() override;
    EntityBase(const EntityBase&) = delete;
    EntityBase& operator=(const EntityBase&) = delete;

    // The framework's managers; the battle's own base class adds tableMgr, playStage, userMgr
    // and audioMgr, which this library cannot name.
    void InjectMembers(Injection::Injector& injector) override;

    // nullptr once the view's object is gone.
    ViewBase* View() const override { return m_ViewHandle.Get(); }
    // Binds the view (its Init runs), then Init, then Show.
    void Mediate(ViewBase* view) override;
    void Show() override { RegisterEvent(); }
    void Hide() override { UnRegisterEvent(); }

    std::int32_t Guid() const override { return m_Guid; }
    // Forwarded to the view unless it is disposed.
    void Pause(bool pause) override;
    bool Disposed() const override { return m_Disposed; }
    void AttachToEntity(IEntity*) override {}
    // Hides the entity, gives its view back (unless the view's return is delayed, or the class
    // keeps its view across scenes, which destroys it) and drops what it holds.
    void Dispose() override;
    void InitGuide() override {}
    void Update() override {}

    virtual ModelBase* GetModelBase() const { return modelBase; }
    virtual void SetModelBase(ModelBase* model) { modelBase = model; }
    // Takes the asset loader and its model; clears Disposed.
    virtual void Init();
    virtual void RegisterEvent() {}
    virtual void UnRegisterEvent() {}
    // Moves the view under parent with zero local position and rotation and unit scale.
    virtual void SetParent(engine::Transform* parent);
    // The same under the other entity's view.
    virtual void SetParent(EntityBase* entity);
    // Forwarded to the view unless it is disposed.
    virtual void Freeze(bool freeze);
    virtual void OnNextGuideChanged(const GuideTable*) {}

    bool Inited() const { return inited; }
    bool DelayDisposeView() const { return delayDisposeView; }

    // The battle view of the object a collider sits on: the one registered with the entity
    // registry for that object, else the view component on it; nullptr without a registry.
    ViewBase* GetViewByCollider(const engine::Component* collider) const;

    void AddTargetLayer(GameEnum::Layer layer);
    void RemoveTargetLayer(GameEnum::Layer layer);
    void ClearTargetLayer() { targetLayers.clear(); }
    const std::vector<GameEnum::Layer>& TargetLayers() const { return targetLayers; }
    // Whether the other view's object is on the engine layer of one of the target layers.
    bool CheckTargetLayer(const ViewBase* ohterView) const;
    // Whether the engine layer number is the layer named after targetLayer.
    static bool MatchLayer(int layer, GameEnum::Layer targetLayer);

protected:
    PoolMgr* poolMgr = nullptr;
    ModelMgr* modelMgr = nullptr;
    EntityMgr* entityMgr = nullptr;
    Timer* timer = nullptr;
    TableManager* tableMgr = nullptr;
    AssetMgr* assetMgr = nullptr;
    PlayStage* playStage = nullptr;
    UserMgr* userMgr = nullptr;
    AudioMgr* audioMgr = nullptr;
    IResLoader* loader = nullptr;
    bool inited = false;
    // When set, Dispose leaves the view spawned for the registry's delayed return.
    bool delayDisposeView = false;
    ModelBase* modelBase = nullptr;
    std::vector<GameEnum::Layer> targetLayers;

private:
    friend class EntityMgr;
    friend class EntityRegistry;

    std::int32_t m_Guid = 0;
    bool m_Disposed = false;
    // Set by the registry for classes marked to keep their view across scenes.
    bool m_DestroyViewOnDispose = false;
    engine::Handle<ViewBase> m_ViewHandle;
};

} // namespace LumoFrameWork
