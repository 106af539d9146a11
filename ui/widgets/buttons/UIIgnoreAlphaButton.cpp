/*
 * Sets the image's alpha hit threshold once, when the button awakes, so a later change of
 * alpahThreshold has no effect by itself.
 */
#include "ui/widgets/buttons/UIIgnoreAlphaButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

void UIIgnoreAlphaButton::Awake()
{
    UIButton::Awake();
    engine::Image* image = GetImage();
    // The object's own Image stands in when the button names none.
    if (image == nullptr) image = GetGameObject()->GetComponent<engine::Image>();
    if (image == nullptr)
    {
        engine::Log::Error("UIIgnoreAlphaButton: " + DebugName() + " has no image to test touches against");
        return;
    }
    image->SetAlphaHitTestMinimumThreshold(alpahThreshold);
}
