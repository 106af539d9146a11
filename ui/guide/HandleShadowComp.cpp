/*
 * Each frame gives its own transform the opposite of the parent's local z angle: 30 becomes -30.
 */
#include "ui/guide/HandleShadowComp.h"

#include "engine/core/Transform.h"

void HandleShadowComp::Awake()
{
    parent = GetTransform()->Parent();
}

void HandleShadowComp::Update()
{
    if (parent == nullptr) return;
    GetTransform()->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, -parent->LocalEulerAngles().z));
}
