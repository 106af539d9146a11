#pragma once

// A screen made from its template over a context, as the panel manager makes one: the view
// instantiated and injected, a panel made for the parameter, mediating the view, initialised and
// opened. A missing template or view is a test failure, and nothing is opened.

#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "ui/panels/PanelParamBase.h"
#include "ui/panels/UIBasePanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace panels_test
{

template <class TPanel, class TView> struct TemplateScreen
{
    std::unique_ptr<TPanel> panel;
    TView* view = nullptr;
};

// beforeMediate: what a test sets on the panel before it takes the view (its gates).
template <class TPanel, class TView>
TemplateScreen<TPanel, TView> OpenTemplateScreen(const std::string& address, Injection::Context& context,
                                                 std::shared_ptr<PanelParamBase> param,
                                                 const std::function<void(TPanel&)>& beforeMediate = {})
{
    TemplateScreen<TPanel, TView> screen;
    const auto handle = engine::ContentSystem::LoadSync<engine::TemplateAsset>(address);
    EXPECT_NE(handle.Result(), nullptr) << "no template " << address;
    if (handle.Result() == nullptr) return screen;
    engine::GameObject* made = engine::Instantiate(*handle.Result());
    handle.Release();
    screen.view = made != nullptr ? made->GetComponent<TView>() : nullptr;
    EXPECT_NE(screen.view, nullptr) << "the template " << address << " made no view of its kind";
    if (screen.view == nullptr) return screen;
    Injection::Injector(context).Inject(screen.view);
    screen.panel = UIBasePanel::Make<TPanel>(param, &context);
    if (beforeMediate) beforeMediate(*screen.panel);
    screen.panel->Mediate(screen.view);
    screen.panel->InitFinish();
    screen.panel->Open(param, {});
    return screen;
}

} // namespace panels_test
