#include "ui/widgets/dev/FpsCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace LumoFrameWork
{

void FpsCounter::Awake()
{
    style.anchorTopLeft = true;
    style.fontSize = engine::Screen::Height() * 4 / 100;
    style.color = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    // Frames are paced by the target rate alone (the window backend runs without vertical sync).
    engine::Time::SetTargetFrameRate(60);
    GetGameObject()->SetActive(false);
}

} // namespace LumoFrameWork
