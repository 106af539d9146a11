/*
 * Counts its updates and, on the second, destroys only this component, not its object.
 */
#include "ui/adapt/CheckFrame.h"

#include "engine/content/ComponentRegistry.h"

void CheckFrame::Update()
{
    const std::int32_t before = frameCnt++;
    if (before == 1) engine::Component::Destroy(this);
}

void CheckFrame::Register()
{
    engine::ComponentRegistry::Register<CheckFrame>("CheckFrame");
}
