#pragma once

#include "engine/ui/Image.h"

// An image that builds no geometry and so draws nothing, while its rectangle takes touches.
class EmptyImage : public engine::Image
{
public:
    void SetVerticesDirty() override {}
    void SetMaterialDirty() override {}
    void AppendDrawItems(engine::DrawList&, const engine::GraphicDrawContext&) override {}

protected:
    void OnPopulateMesh(engine::VertexHelper& mesh) override { mesh.Clear(); }
};
