/*
 * Holds the sprite and fill settings of an image and marks it for redrawing when one of them
 * changes. A sprite may be set before its atlas has supplied a texture; such an image goes into a
 * shared list from SetSprite, SetoverrideSprite or OnEnable. When an atlas is registered,
 * RebuildImage redraws the listed images it can serve and takes them off the list. The list holds
 * raw pointers, so disabling or destroying an image must remove it.
 */
#include "ui/widgets/image/ChildImage.h"

#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAtlas.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

ChildImage::ChildImage() = default;

ChildImage::~ChildImage()
{
    // An image destroyed while disabled never ran OnDisable; it must not stay in the list.
    if (m_Tracked) UnTrackImage(this);
}

void ChildImage::SetSprite(std::shared_ptr<engine::Sprite> value)
{
    // An unchanged sprite returns here and costs no redraw.
    if (!SetPropertyUtility::SetClass(m_Sprite, std::move(value))) return;
    SetAllDirty();
    TrackIfTextureless();
}

const std::shared_ptr<engine::Sprite>& ChildImage::overrideSprite() const
{
    // The override wins while it is set; clearing it brings the plain sprite back.
    return m_OverrideSprite ? m_OverrideSprite : m_Sprite;
}

void ChildImage::SetoverrideSprite(std::shared_ptr<engine::Sprite> value)
{
    if (!SetPropertyUtility::SetClass(m_OverrideSprite, std::move(value))) return;
    SetAllDirty();
    TrackIfTextureless();
}

void ChildImage::SetfillDirection(FillDirection value)
{
    if (SetPropertyUtility::SetStruct(m_FillDirection, value)) SetVerticesDirty();
}

void ChildImage::SetfillAmount(float value)
{
    // NaN needs its own test, since clamp would let it through.
    const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (SetPropertyUtility::SetStruct(m_FillAmount, clamped)) SetVerticesDirty();
}

void ChildImage::SetfillCenter(bool value)
{
    if (SetPropertyUtility::SetStruct(m_FillCenter, value)) SetVerticesDirty();
}

void ChildImage::SetpixelsPerUnitMultiplier(float value)
{
    // The floor of 0.01 keeps the multiplier above zero, because the preferred sizes divide by a
    // value that contains it.
    const float stored = std::isnan(value) ? 0.01f : std::max(0.01f, value);
    // The borders are drawn at this density, so a change must redraw.
    if (SetPropertyUtility::SetStruct(m_PixelsPerUnitMultiplier, stored)) SetVerticesDirty();
}

float ChildImage::pixelsPerUnit() const
{
    const engine::Sprite* sprite = overrideSprite().get();
    const float spritePixels = sprite != nullptr ? sprite->PixelsPerUnit() : 100.0f;
    const engine::Canvas* canvas = GetCanvas();
    const float reference = canvas != nullptr ? canvas->ReferencePixelsPerUnit() : 100.0f;
    // A sprite of 200 pixels per unit with multiplier 1 on a canvas of 100 gives 2, so a minimum
    // width of 64 becomes a preferred width of 32.
    return spritePixels * m_PixelsPerUnitMultiplier / reference;
}

bool ChildImage::hasBorder() const
{
    const engine::Sprite* sprite = overrideSprite().get();
    return sprite != nullptr && !sprite->Border().IsZero();
}

std::shared_ptr<engine::Texture2D> ChildImage::mainTexture() const
{
    const engine::Sprite* sprite = overrideSprite().get();
    return sprite != nullptr ? sprite->Texture() : nullptr;
}

void ChildImage::OnAfterDeserialize()
{
    // Loading writes the field without going through SetfillAmount, so its range is restored here.
    m_FillAmount = std::isnan(m_FillAmount) ? 0.0f : std::clamp(m_FillAmount, 0.0f, 1.0f);
}

void ChildImage::OnEnable()
{
    engine::MaskableGraphic::OnEnable();
    TrackIfTextureless();
}

void ChildImage::OnDisable()
{
    engine::MaskableGraphic::OnDisable();
    if (m_Tracked) UnTrackImage(this);
}

float ChildImage::PreferredWidth() const
{
    const engine::Sprite* sprite = overrideSprite().get();
    return sprite != nullptr ? sprite->MinSize().x / pixelsPerUnit() : 0.0f;
}

float ChildImage::PreferredHeight() const
{
    const engine::Sprite* sprite = overrideSprite().get();
    return sprite != nullptr ? sprite->MinSize().y / pixelsPerUnit() : 0.0f;
}

// Looks at the sprite in effect, so a textureless plain sprite under a textured override is not
// tracked.
void ChildImage::TrackIfTextureless()
{
    const engine::Sprite* sprite = overrideSprite().get();
    if (sprite != nullptr && sprite->Texture() == nullptr) TrackImage(this);
}

void ChildImage::TrackImage(ChildImage* image)
{
    // Once: an equal free-function handler is not added again.
    engine::SpriteAtlas::Registered().AddOnce(&ChildImage::RebuildImage);
    // m_Tracked is true exactly while the image is in the list; the test prevents a second entry,
    // which RebuildImage would leave behind as a stale pointer.
    if (!image->m_Tracked) m_TrackedTexturelessImages.push_back(image);
    image->m_Tracked = true;
}

void ChildImage::UnTrackImage(ChildImage* image)
{
    std::erase(m_TrackedTexturelessImages, image);
    image->m_Tracked = false;
}

void ChildImage::RebuildImage(const engine::SpriteAtlas& spriteAtlas)
{
    // Runs backwards because entries are erased on the way. With three entries, erasing index 1
    // moves the last one to index 1, but that one has been visited already and index 0 comes next.
    for (std::size_t i = m_TrackedTexturelessImages.size(); i-- > 0;)
    {
        ChildImage* image = m_TrackedTexturelessImages[i];
        if (!spriteAtlas.CanBindTo(image->overrideSprite().get())) continue;
        image->SetAllDirty();
        // Flag and list entry go together, so the image can be tracked again if it later gets
        // another textureless sprite.
        image->m_Tracked = false;
        m_TrackedTexturelessImages.erase(m_TrackedTexturelessImages.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
