#pragma once

#include "engine/ui/Graphic.h"

namespace engine
{

// A graphic that draws nothing while its rectangle still takes touches: an invisible touch
// area over or beside drawn things.
class NonDrawingGraphic : public MaskableGraphic
{
public:
    void SetVerticesDirty() override {}
    void SetMaterialDirty() override {}
    void AppendDrawItems(DrawList&, const GraphicDrawContext&) override {}

protected:
    void OnPopulateMesh(VertexHelper& mesh) override { mesh.Clear(); }
};

} // namespace engine
