#include "battle/views/CircleBg.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace
{
// The art is laid out at 100 pixels per world unit on the 1080-pixel-wide reference screen.
constexpr float PixelsPerUnit = 100.0f;
constexpr float HalfReferenceWidth = 540.0f;
// Where a wrapped strip starts again: half the reference width, in world units.
constexpr float WrapX = 5.4f;

float Clamp01(float value)
{
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}
} // namespace

void CircleBg::StartMove(float sameSpeed)
{
    curSpeed = 0.0f;
    speed = sameSpeed == 0.0f ? Speed : sameSpeed;
}

void CircleBg::StopMove(bool smooth)
{
    speed = 0.0f;
    if (!smooth) curSpeed = 0.0f;
}

void CircleBg::Start()
{
    limitX = (StandardBgW - HalfReferenceWidth) / PixelsPerUnit;
    if (Dir == MoveDir::Left) limitX = -limitX;
}

void CircleBg::Update()
{
    if (paused) return;
    engine::Transform* trans = GetTransform();
    if (trans == nullptr) return;
    const float delta = engine::Time::DeltaTime();
    if (AlwaysMove) speed = Speed;
    curSpeed += (speed - curSpeed) * Clamp01(delta * LerpSpeed);
    const float step = delta * curSpeed * (Dir == MoveDir::Right ? 1.0f : -1.0f);
    trans->Translate(trans->Right() * step);

    const engine::Vector3 position = trans->Position();
    if (Dir == MoveDir::Right && position.x >= limitX)
        trans->SetPosition(engine::Vector3{-WrapX, position.y, 0.0f});
    else if (Dir == MoveDir::Left && position.x <= limitX)
        trans->SetPosition(engine::Vector3{WrapX, position.y, 0.0f});
}
