#pragma once

#include "engine/ui/Image.h"

#include <string_view>

// The guide's darkening: an image that covers its rectangle except a hole, drawn on the CPU as
// quads around it, so every backend shows it without a hole shader. The hole comes from the
// material's properties, in the root canvas's local space: "_Center" (x, y), "_toggle" (1 for
// a circle of "_Radius", 0 for a rectangle of "_RectW" × "_RectH"). The soft edge
// "_BlurRate" only narrows where touches pass; the drawn edge is sharp.
class GuideMaskImage : public engine::Image
{
public:
    static constexpr std::string_view ShaderName = "UI/GuideHole";
    // Horizontal bands of a circular hole's edge.
    static constexpr int CircleBands = 48;

    // The graphic gets its own material (a copy of the template's, or a new hole material),
    // so the overlay's tweens never change a shared asset.
    void Awake() override;
    // Makes that material once; the mask may ask before this graphic has awoken, and both
    // must then hold the same material.
    void EnsureOwnMaterial();

    // The soft edge given to a material made here.
    float blurRate = 0.0f;

protected:
    void OnPopulateMesh(engine::VertexHelper& mesh) override;

private:
    struct Hole
    {
        bool circle = false;
        engine::Vector2 center;
        float radius = 0.0f;
        engine::Vector2 size;
    };

    // The hole in this graphic's local space; false when the material names none.
    bool ReadHole(Hole& hole) const;

    bool m_OwnMaterial = false;
};
