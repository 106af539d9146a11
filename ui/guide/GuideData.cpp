/*
 * Turns a tutorial target into the centre and hole size the overlay draws. A control brings both
 * from its marker, while a sprite or a skeleton has its position projected through the UI camera
 * and its size multiplied by its local scale. All these paths, and Place, end in SetRectFromSize,
 * which reads the step's shape, so the shape has to be set first. A constructor that returns early
 * leaves the defaults of the class in place.
 */
#include "ui/guide/GuideData.h"

#include "core/GlobalEnum.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/graphics/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/guide/GuideCommandItem.h"

#include <cmath>
#include <utility>

namespace
{

using Shape = LumoFrameWork::GlobalEnum::GuideMaskShapeType;

} // namespace

GuideData::GuideData(std::int32_t guideMaskShapeType, std::int32_t decoratorType,
                     GuideCommandItem* guideCommandItem, std::string dialogTxt)
{
    if (guideCommandItem == nullptr) return;
    GuideMaskShapeType = guideMaskShapeType;
    DecoratorType = decoratorType;
    DialogTxt = std::move(dialogTxt);
    m_UITarget = engine::Handle<engine::RectTransform>(guideCommandItem->SelfRectTransform());
    // Without the early flag the marker is refreshed first, because its centre and size are read
    // just below.
    if (!guideCommandItem->early) guideCommandItem->Refresh();
    m_CenterPos = guideCommandItem->center;
    SetRectFromSize(guideCommandItem->size.x, guideCommandItem->size.y);
}

GuideData::GuideData(std::int32_t guideMaskShapeType, std::int32_t decoratorType,
                     const engine::Camera* uiCamera, const engine::SpriteRenderer* spriteRenderer,
                     const engine::Camera*, engine::GameObject*)
{
    if (spriteRenderer == nullptr || uiCamera == nullptr) return;
    GuideMaskShapeType = guideMaskShapeType;
    DecoratorType = decoratorType;
    m_SceneTarget = engine::Handle<const engine::SpriteRenderer>(spriteRenderer);
    const engine::Transform* transform = spriteRenderer->GetTransform();
    const engine::Vector3 scale = transform->LocalScale();
    engine::Vector2 spriteSize;
    // Without a sprite the size stays zero, and so does the hole.
    if (const auto& sprite = spriteRenderer->GetSprite())
        spriteSize = engine::Vector2(sprite->Rect().width, sprite->Rect().height);
    m_CenterPos = ScreenCentred(uiCamera, transform->Position());
    // A mirrored sprite has a negative scale, and the hole needs a positive size: scale -2 and
    // width 50 give 100.
    SetRectFromSize(std::fabs(scale.x * spriteSize.x), std::fabs(scale.y * spriteSize.y));
}

GuideData::GuideData(const engine::Camera* uiCamera, const engine::SkeletonAnimation* skeleton,
                     std::int32_t guideMaskShapeType, std::int32_t decoratorType, const engine::Camera*,
                     engine::GameObject*)
{
    if (skeleton == nullptr) return;
    GuideMaskShapeType = guideMaskShapeType;
    DecoratorType = decoratorType;
    m_SpineTarget = engine::Handle<const engine::SkeletonAnimation>(skeleton);
    const engine::Transform* transform = skeleton->GetTransform();
    const engine::Vector3 scale = transform->LocalScale();
    engine::Vector2 dataSize;
    if (const engine::SkeletonData* data = skeleton->GetSkeletonData())
        dataSize = engine::Vector2(data->Width, data->Height);
    m_CenterPos = ScreenCentred(uiCamera, transform->Position());
    SetRectFromSize(std::fabs(scale.x * dataSize.x), std::fabs(scale.y * dataSize.y));
}

void GuideData::Place(engine::Vector3 center, float width, float height)
{
    m_CenterPos = center;
    SetRectFromSize(width, height);
}

void GuideData::SetRectFromSize(float width, float height)
{
    // The plain size is kept beside Rect, since a circle's radius no longer tells width from
    // height. A 300 by 400 target gives a radius of 500 / 2 = 250, enough to take in its corners,
    // while a Rect hole stays (300, 400).
    curWidth = width;
    curHeight = height;
    if (GuideMaskShapeType == static_cast<std::int32_t>(Shape::Rect))
        Rect = engine::Vector2(width, height);
    else
        Rect = engine::Vector2(std::sqrt(width * width + height * height) / 2.0f, 0.0f);
}

engine::Vector3 GuideData::ScreenCentred(const engine::Camera* uiCamera, engine::Vector3 world)
{
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(uiCamera, world);
    const float width = static_cast<float>(engine::Screen::Width());
    // Both axes use the factor of the width, so proportions hold. On a 540 by 960 screen the
    // factor is 2, and the point (405, 480) becomes (810 - 540, 960 - 960) = (270, 0). A width of
    // zero takes factor 1 to avoid the division.
    const float factor = width > 0.0f ? 1080.0f / width : 1.0f;
    const engine::Vector2 half(width / 2.0f, static_cast<float>(engine::Screen::Height()) / 2.0f);
    return engine::Vector3(screen.x * factor - factor * half.x, screen.y * factor - factor * half.y, 0.0f);
}

engine::Vector3 GuideData::WorldToScreenToLocal(const engine::Canvas* canvas, engine::Vector3 pos)
{
    return GuideCommandItem::WorldToScreenToLocal(canvas, pos);
}
