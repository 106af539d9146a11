#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/SequenceHandle.h"

#include <cstdint>
#include <memory>

namespace engine
{
class CanvasGroup;
class Image;
class RectTransform;
class Sprite;
} // namespace engine

class MyText;

// One "+count" gain tip: fades in, rises one unit and fades out.
class ItemTipsItem : public engine::Component
{
public:
    static constexpr double SafetySeconds = 3.0;

    // Template settings.
    engine::CanvasGroup* m_CanvasGroup = nullptr;
    engine::RectTransform* m_RectTransform = nullptr;
    engine::Image* m_Image = nullptr;
    MyText* m_Text = nullptr;

    // "+Count", or a green "+produce" line above "+Count" when produce is above 0, at a world
    // position.
    void ShowTips(std::shared_ptr<engine::Sprite> sprite, std::int32_t Count, std::int32_t produce,
                  engine::Vector3 position);
    // Completes a rise still running, then fades in, moves from a to b and fades out.
    void SetupTween(engine::Vector3 a, engine::Vector3 b);

    double LastShowTime() const { return m_LastShowTime; }
    const engine::SequenceHandle& Sequence() const { return m_Sequence; }

    void LateUpdate() override;

    static void Register();

private:
    void SetAlpha(float alpha);

    engine::SequenceHandle m_Sequence;
    double m_LastShowTime = -1.0;
};
