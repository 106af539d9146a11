/*
 * Collects, for each active camera in rising depth, the renderers its culling mask shows, sorts
 * them far to near and lets each append its items with an order record. A renderer seen by several
 * cameras is therefore appended once for each.
 */
#include "engine/render/WorldRenderPass.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/SortingLayer.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine
{

void WorldRenderPass::Contribute(DrawList& list)
{
    const std::vector<Renderer*>& renderers = Renderer::AllRenderers();
    if (renderers.empty()) return;
    std::vector<const Camera*> cameras;
    for (const Camera* camera : Camera::AllCameras())
        if (camera->IsActiveAndEnabled()) cameras.push_back(camera);
    // The stable sort keeps cameras of equal depth in their listed order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });

    std::vector<std::pair<float, Renderer*>> shown;
    for (const Camera* camera : cameras)
    {
        shown.clear();
        const Matrix4x4 toScreen = camera->WorldToScreenMatrix();
        for (Renderer* renderer : renderers)
        {
            if (!renderer->IsActiveAndEnabled()) continue;
            const int layer = renderer->GetGameObject()->Layer();
            // Each layer is one bit of the mask: layer 5 tests the bit of value 32. The layer must
            // lie in 0 to 31 for the shift to be valid.
            if ((camera->CullingMask() & (1u << static_cast<unsigned>(layer))) == 0) continue;
            // Distance along the camera's view: farther things are drawn first.
            shown.emplace_back(toScreen.MultiplyPoint(renderer->GetTransform()->Position()).z, renderer);
        }
        // Only the object's position counts, not its extent. Equal distances keep the renderers'
        // listed order.
        std::stable_sort(shown.begin(), shown.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        // Restarts for each camera and records the rank by distance: distances 10, 4 and 7 get 0,
        // 2 and 1.
        std::uint32_t sequence = 0;
        for (const auto& [distance, renderer] : shown)
        {
            DrawOrder order;
            order.cameraDepth = camera->Depth();
            order.sortingLayerValue = SortingLayer::GetLayerValueFromID(renderer->SortingLayerID());
            order.sortingOrder = renderer->SortingOrder();
            order.sequence = sequence++;
            renderer->AppendDrawItems(list, toScreen, order);
        }
    }
}

} // namespace engine
