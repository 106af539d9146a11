/*
 * Holds the root objects of the UI and switches its shared masks on and off. Register binds the
 * camera and mask objects from the template; Init needs those bindings, since it looks for the
 * load mask's image inside one of them. SetGlobalMask only toggles objects, while SetLoadMask
 * shows black at once or fades it out with a tween. At most one fade is kept, in m_LoadMaskTween,
 * and each new request kills it first.
 */
#include "ui/panels/UIMgrView.h"

#include "core/ActionExtentions.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"

#include <memory>

namespace LumoFrameWork
{
namespace
{

engine::Transform* MakeRoot(const char* name, engine::GameObject* parent)
{
    engine::GameObject* root = engine::GameObject::CreateUI(name, parent);
    engine::Transform* trans = root->GetTransform();
    trans->SetLocalPosition(engine::Vector3::Zero());
    trans->SetLocalRotation(engine::Quaternion::Identity());
    return trans;
}

} // namespace

void UIMgrView::Init()
{
    UIViewBase::Init();
    engine::GameObject* self = GetGameObject();
    m_2DUIRoot = engine::Handle<engine::Transform>(MakeRoot("UIRoot", self));
    m_DisUIRoot = engine::Handle<engine::Transform>(MakeRoot("DisUIRoot", self));
    // Cleared first, so a failed lookup leaves no image from an earlier Init. Without an image,
    // SetLoadMask still turns the screen object on and off.
    loadMask.Reset();
    if (engine::GameObject* screen = m_LoadScreenMask.Get())
        if (engine::GameObject* mask = screen->Find("Mask"))
            loadMask = engine::Handle<engine::Image>(mask->GetComponent<engine::Image>());
    if (!loadMask) engine::Log::Error("UIMgrView.Init: the load mask has no child \"Mask\" with an image");
}

void UIMgrView::Dispose()
{
    // Stopped before the rest is taken down, so no fade goes on for a disposed view.
    m_LoadMaskTween.Kill();
    m_UICamera.Reset();
    m_Mask.Reset();
    m_GlobalMask.Reset();
    m_WaitMask.Reset();
    UIViewBase::Dispose();
}

void UIMgrView::SetGlobalMask(bool ignore, bool wait)
{
    if (engine::GameObject* global = m_GlobalMask.Get()) global->SetActive(ignore);
    if (engine::GameObject* waiting = m_WaitMask.Get()) waiting->SetActive(wait);
    // The plain mask is the counterpart of the wait mask: a block with wait shows m_WaitMask and
    // turns this one off, a block without wait does the reverse. It follows wait alone, not
    // ignore.
    if (engine::GameObject* plain = m_IgnoreMask.Get()) plain->SetActive(!wait);
}

void UIMgrView::SetLoadMask(bool open, engine::Action<> finish)
{
    engine::Image* image = loadMask.Get();
    if (open)
    {
        // A fade still running would hide the mask again.
        m_LoadMaskTween.Kill();
        // A fade killed halfway leaves the image partly transparent, so full black is set again.
        if (image != nullptr) image->SetColor(engine::Color::Black());
        if (engine::GameObject* screen = m_LoadScreenMask.Get()) screen->SetActive(true);
        ActionExtentions::SafeInvoke(finish);
        return;
    }
    m_LoadMaskTween.Kill();
    // The tween works on its own shared colour, so it starts from full black whatever the image
    // shows, and the colour lives as long as the callbacks. They hold handles rather than this,
    // and check them on each use.
    auto color = std::make_shared<engine::Color>(engine::Color::Black());
    engine::Handle<engine::Image> target = loadMask;
    engine::Handle<engine::GameObject> screen = m_LoadScreenMask;
    // InExpo starts slowly: halfway through the time only about 3% of the change is done, so alpha
    // is still near 0.97 and most of the fade falls at the end.
    m_LoadMaskTween = engine::To([color] { return *color; },
                                 [color, target](engine::Color value)
                                 {
                                     *color = value;
                                     if (engine::Image* img = target.Get()) img->SetColor(value);
                                 },
                                 engine::Color::Clear(), LoadMaskFadeSeconds)
                          .SetEase(engine::Ease::InExpo)
                          .OnComplete(
                              [target, screen, finish]
                              {
                                  // The object is switched off before its colour returns to black,
                                  // or the black would flash up once more.
                                  if (engine::GameObject* obj = screen.Get()) obj->SetActive(false);
                                  if (engine::Image* img = target.Get())
                                      img->SetColor(engine::Color::Black());
                                  // Runs last, so a finish that opens the mask again is not undone
                                  // by the lines above.
                                  ActionExtentions::SafeInvoke(finish);
                              });
}

void UIMgrView::Register()
{
    engine::ComponentRegistry::Register<UIMgrView>(
        "UIMgrView",
        [](UIMgrView& view, const engine::TemplateSettings& s, engine::TemplateRefs& refs)
        {
            ApplyViewSettings(view, s);
            // The binding callbacks write through references into view, so it must stay in place
            // until the references are resolved.
            refs.BindComponent<engine::Camera>(s, "m_UICamera",
                                               [&view](engine::Camera* c)
                                               { view.m_UICamera = engine::Handle<engine::Camera>(c); });
            refs.BindComponent<engine::Image>(
                s, "m_Mask", [&view](engine::Image* i) { view.m_Mask = engine::Handle<engine::Image>(i); });
            const auto object = [&](const char* member, engine::Handle<engine::GameObject>& field)
            {
                refs.BindObject(s, member,
                                [&field](engine::GameObject* o)
                                { field = engine::Handle<engine::GameObject>(o); });
            };
            object("m_GlobalMask", view.m_GlobalMask);
            object("m_WaitMask", view.m_WaitMask);
            object("m_IgnoreMask", view.m_IgnoreMask);
            object("m_LoadScreenMask", view.m_LoadScreenMask);
        });
}

} // namespace LumoFrameWork
