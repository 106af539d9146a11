/*
 * Slides an object along x between its starting place and a point moveX away, A going out and B
 * coming back.
 */
#include "battle/scene/Player.h"

#include "engine/core/Transform.h"
#include "engine/input/Keyboard.h"
#include "engine/tween/TweenShortcuts.h"

void Player::Start()
{
    startPos = GetTransform()->Position();
}

void Player::Update()
{
    if (engine::Keyboard::GetKeyDown(engine::KeyCode::A)) Move(true);
    if (engine::Keyboard::GetKeyDown(engine::KeyCode::B)) Move(false);
}

void Player::Move(bool forward)
{
    engine::Transform* transform = GetTransform();
    // With a start x of 1 and moveX 3, A runs from 1 to 4 and B from 4 to 1, wherever the object
    // was.
    const engine::Vector3 from = forward ? startPos : startPos + engine::Vector3{moveX, 0.0f, 0.0f};
    transform->SetPosition(from);
    engine::DoMoveX(transform, from.x + (forward ? moveX : -moveX), 1.0f).SetEase(engine::Ease::OutExpo);
}
