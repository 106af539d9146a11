#pragma once

#include "engine/core/Connection.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace engine
{
class Image;
class Sprite;
} // namespace engine

class ProgressCursor;

// A full-screen overlay that swallows input while a progress bar fills for about half a
// second; ShowBlockEvent shows and hides it. It survives scene loads.
class Block : public engine::Component
{
public:
    // The second one becomes the logo.
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    engine::Image* logo = nullptr;
    engine::Connection showBlockEvent;
    // The bar, a filled image.
    engine::Image* progressBg = nullptr;
    float curP = 0.0f;
    // The progress that fills the bar.
    float total = 0.5f;
    ProgressCursor* Cursor = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnShowBlock(bool show);
    engine::Routine UpdateProgress();

private:
    void SetProgress(float ratio);

    engine::RoutineHandle m_Progress;
};
