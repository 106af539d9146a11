/*
 * Switches a group of images between one shared grey material and none, and remembers the last
 * choice.
 */
#include "ui/widgets/small/GrayComp.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Material.h"
#include "engine/ui/Image.h"

void GrayComp::Awake()
{
    // Collected once, with inactive objects left out: an image added or first switched on later is
    // not reached by Gray.
    images = GetGameObject()->GetComponentsInChildren<engine::Image>(false);
    grayMat = std::make_shared<engine::Material>("UI/Gray", "GrayComp");
    grayMat->SetInt("_toggle", 1);
}

void GrayComp::Gray(bool gray)
{
    m_CurGray = gray;
    for (engine::Image* image : images)
        if (image != nullptr && !image->IsDestroying()) image->SetMaterial(gray ? grayMat : nullptr);
}
