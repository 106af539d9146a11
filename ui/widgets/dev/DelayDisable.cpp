/*
 * Start launches a routine that waits DelayDisableTime seconds and then destroys the whole object,
 * not just this component.
 */
#include "ui/widgets/dev/DelayDisable.h"

#include "engine/core/GameObject.h"

void DelayDisable::Start()
{
    StartRoutine(DestroyLater());
}

engine::Routine DelayDisable::DestroyLater()
{
    co_await engine::WaitForSeconds{DelayDisableTime};
    engine::GameObject::Destroy(GetGameObject());
}
