#pragma once

#include "core/GameEnum.h"
#include "core/injection/IInjectable.h"
#include "core/world/HotBehaviour.h"
#include "core/world/IView.h"

#include <memory>
#include <string>

namespace engine
{
class Canvas;
class CanvasGroup;
class Sprite;
class TemplateSettings;
} // namespace engine

namespace LumoFrameWork
{
class AssetMgr;
class IResLoader;
class Timer;
class UIManager;
} // namespace LumoFrameWork

// The base of every panel view: the component on a screen's view template that finds the
// screen's parts. Its managers are injected by the panel manager before the view is bound.
class UIViewBase : public LumoFrameWork::HotBehaviour,
                   public LumoFrameWork::IView,
                   public Injection::IInjectable
{
public:
    // The view's own canvas, taken in Init.
    engine::Canvas* Canvas = nullptr;
    // Template setting: the panel is modal and gets the shared modal mask behind its content.
    bool IsMask = false;
    // Template setting: the panel never closes through Close and survives ClearPanel.
    bool AlwaysShow = false;
    LumoFrameWork::Timer* timer = nullptr;
    LumoFrameWork::UIManager* uiMgr = nullptr;
    LumoFrameWork::AssetMgr* assetMgr = nullptr;
    LumoFrameWork::IResLoader* loader = nullptr;

    bool Disposed() const final { return m_Disposed; }
    bool Paused() const final { return m_Paused; }

    // The view object's name.
    std::string Name() const;
    void SetName(std::string name);
    // The view object's engine layer; setting it changes the object only, not its children.
    int Layer() const;
    void SetLayer(int layer);
    engine::CanvasGroup* CanvasGroup() const { return m_CanvasGroup; }
    // The canvas's sorting order (0 without a canvas).
    int SortingOrder() const;
    void SetSortingOrder(int order);

    void Init() override;
    void Dispose() override;
    void RegisterEvents() override {}
    void UnRegisterEvets() override {}
    void Pause(bool pause) override { m_Paused = pause; }
    void UpdateView() override {}
    void OnDisableView() override;
    void OnEnableView() override;
    void LateUpdateView() override {}
    // UI views take no fixed steps: listed for them, each view would cost every step (a dozen a
    // frame on the fast-forward) to do nothing. Per-frame work goes in UpdateView.
    void FixedUpdateView() final {}

    void InjectMembers(Injection::Injector& injector) override;

    // The sprite of that name in an atlas, through the view's loader (the atlas is loaded and
    // cached on first use); nullptr when the atlas or the sprite is missing.
    std::shared_ptr<engine::Sprite> GetSprite(const std::string& name, GameEnum::AtlasType atlasType) const;
    std::shared_ptr<engine::Sprite> GetSprite(int nameId, GameEnum::AtlasType atlasType) const;

    // The settings every view template gives its view ("IsMask", "AlwaysShow"); the settings
    // function of each view type calls it first.
    static void ApplyViewSettings(UIViewBase& view, const engine::TemplateSettings& settings);

    void OnEnable() override { OnEnableView(); }
    void OnDisable() override { OnDisableView(); }
    void Update() override { UpdateView(); }

protected:
    engine::CanvasGroup* m_CanvasGroup = nullptr;

private:
    bool m_Disposed = false;
    bool m_Paused = false;
};
