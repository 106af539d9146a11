#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/GridLayoutGroup.h"

#include <cstdint>

namespace engine
{
class RectTransform;
}

// Lays its children out in rows that wrap, each frame, and sets its own height from the rows
// it opened. The width comes from the scroll view it sits in.
class CustomContent : public engine::GridLayoutGroup
{
public:
    engine::Handle<engine::RectTransform> ParentScrollViewRectTrans;
    float PaddingLeft = 0.0f;
    // A setting nothing reads.
    float PaddingTop = 0.0f;
    // Only y is read: the gap between rows.
    engine::Vector2 Spacing;
    std::int32_t nowChildCount = 0;
    engine::Vector2 contentSize;
    engine::RectTransform* selfRectTransform = nullptr;
    // Not read.
    std::int32_t yCount = 1;
    float nowContentSizeY = 0.0f;
    float startHorLocalPosX = 0.0f;

    void Awake() override;
    void Update() override;

    void CalculateLayoutInputVertical() override { engine::GridLayoutGroup::CalculateLayoutInputVertical(); }
    // It places its children itself in Update.
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}
};
