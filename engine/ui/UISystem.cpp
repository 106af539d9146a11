#include "engine/ui/UISystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Runtime.h"
#include "engine/graphics/DrawList.h"
#include "engine/core/RuntimeServices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/UIWalker.h"

#include <exception>
#include <string>

namespace engine
{
namespace
{

std::uint64_t s_Passes = 0;

// `what` is only asked for when something threw, so the common path builds no text.
template <class F, class What> void Guarded(What&& what, F&& call)
{
    Exceptions::RunLogged(std::forward<F>(call), [&] { return "UISystem: " + what() + " threw"; });
}

} // namespace

void UISystem::ProcessInput()
{
    if (EventSystem* system = EventSystem::Current()) system->Process();
}

void UISystem::PrepareCanvases()
{
    for (Canvas* canvas : UIWalker::RootCanvases())
    {
        const GameObject* object = canvas->GetGameObject();
        auto* scaler =
            static_cast<CanvasScaler*>(UIBehaviour::FindByRole(*object, UIBehaviour::RoleCanvasScaler));
        if (scaler != nullptr && scaler->Enabled()) scaler->Apply();
        canvas->UpdateRootPlacement();
    }
}

void UISystem::UpdateLayout()
{
    PrepareCanvases();
    LayoutPass::Update();
}

void UISystem::BuildDrawList(DrawList& list)
{
    list.BeginBuild();
    // The walk of the frame before when no tree it covers changed since.
    const std::vector<UIElement>& elements = UIWalker::Current();
    for (const UIElement& element : elements)
    {
        Graphic* graphic = element.graphic;
        graphic->SetDepth(static_cast<int>(element.draw.order.sequence));
        if (!element.drawn) continue;
        Guarded([graphic] { return "drawing '" + graphic->DebugName() + "'"; },
                [&] { graphic->StageDrawItems(list, element.draw); });
    }
    RuntimeServices::RunDraw(list);
    for (const auto& contributor : DrawList::Contributors().Handlers().Snapshot())
        Guarded([] { return std::string("a draw-list contributor"); }, [&] { contributor(list); });
    list.EndBuild();
}

void UISystem::Update()
{
    UpdateLayout();
    // Headless nothing draws the list each frame: it is built when someone reads it.
    if (DrawList::HasPresenter())
        BuildDrawList(DrawList::Mutable());
    else
        DrawList::DeferBuild(&UISystem::BuildDrawList);
    ++s_Passes;
}

std::uint64_t UISystem::PassCount()
{
    return s_Passes;
}

void UISystem::Reset()
{
    DrawList::Mutable().Clear(); // drops a deferred build too
    DrawList::Contributors().Clear();
    s_Passes = 0;
}

} // namespace engine
