/*
 * Converts points between world, screen and viewport space for an orthographic camera and keeps
 * the list of living cameras. The conversions start from the pixel rectangle, the viewport
 * fractions times the current screen size, so they follow a resize with no cached state. World
 * points go through the camera's transform, then a scale and a shift; the way back undoes these in
 * reverse order.
 */
#include "engine/graphics/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine
{
namespace
{

std::vector<Camera*>& Registry()
{
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

Camera::Camera()
{
    Registry().push_back(this);
}

Camera::~Camera()
{
    std::erase(Registry(), this);
}

void Camera::MarkChanged() const
{
    if (GameObject* object = GetGameObject()) object->MarkTreeChanged();
}

void Camera::SetOrthographic(bool orthographic)
{
    if (!orthographic)
        Log::Error("Camera::SetOrthographic: only orthographic cameras are supported ('" + DebugName() +
                   "')");
}

void Camera::SetOrthographicSize(float size)
{
    // Written as a negated comparison so that NaN is refused along with zero and negatives; the
    // size is later a divisor.
    if (!(size > 0.0f))
    {
        Log::Error("Camera::SetOrthographicSize: " + std::to_string(size) + " is not a positive size ('" +
                   DebugName() + "')");
        return;
    }
    SetAndMark(m_Size, size);
}

engine::Rect Camera::PixelRect() const
{
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    return {m_Viewport.x * width, m_Viewport.y * height, m_Viewport.width * width,
            m_Viewport.height * height};
}

float Camera::Aspect() const
{
    const engine::Rect rect = PixelRect();
    return rect.height > 0.0f ? rect.width / rect.height : 0.0f;
}

float Camera::PixelsPerUnit() const
{
    // The height shows twice the size: 1920 pixels at size 9.6 give 1920 / 19.2 = 100.
    return PixelRect().height / (2.0f * m_Size);
}

Matrix4x4 Camera::WorldToScreenMatrix() const
{
    const engine::Rect rect = PixelRect();
    const float scale = PixelsPerUnit();
    // Scales camera units to pixels and puts the camera's centre in the middle of its rectangle.
    // At 1080 x 1920 with size 9.6, local (1, 2) lands on (540 + 100, 960 + 200) = (640, 1160).
    Matrix4x4 viewport;
    viewport.Set(0, 0, scale);
    viewport.Set(1, 1, scale);
    viewport.Set(0, 3, rect.x + rect.width * 0.5f);
    viewport.Set(1, 3, rect.y + rect.height * 0.5f);
    const Transform* transform = GetTransform();
    return transform != nullptr ? viewport * transform->WorldToLocalMatrix() : viewport;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    return WorldToScreenMatrix().MultiplyPoint(world);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    const engine::Rect rect = PixelRect();
    const float scale = PixelsPerUnit();
    // Undoes the viewport part of WorldToScreenMatrix: the shift comes off before the scale, so
    // screen (640, 1160) gives local (1, 2) again.
    const Vector3 local{(screen.x - rect.x - rect.width * 0.5f) / scale,
                        (screen.y - rect.y - rect.height * 0.5f) / scale, screen.z};
    const Transform* transform = GetTransform();
    return transform != nullptr ? transform->LocalToWorldMatrix().MultiplyPoint(local) : local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const
{
    const engine::Rect rect = PixelRect();
    // An empty rectangle divides by 1 instead of 0.
    const float width = rect.width > 0.0f ? rect.width : 1.0f;
    const float height = rect.height > 0.0f ? rect.height : 1.0f;
    return {(screen.x - rect.x) / width, (screen.y - rect.y) / height, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const
{
    const engine::Rect rect = PixelRect();
    return {rect.x + viewport.x * rect.width, rect.y + viewport.y * rect.height, viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const
{
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

Ray Camera::ScreenPointToRay(Vector2 screen) const
{
    Ray ray;
    ray.origin = ScreenToWorldPoint({screen.x, screen.y, m_Near});
    const Transform* transform = GetTransform();
    // Normalized because the transform's scale would otherwise stretch the direction.
    ray.direction = transform != nullptr ? transform->TransformVector(Vector3::Forward()).Normalized()
                                         : Vector3::Forward();
    return ray;
}

Camera* Camera::Main()
{
    // Creation order decides between several matches. A camera stays registered until its
    // destructor runs, hence the test for one being destroyed.
    for (Camera* camera : Registry())
    {
        const GameObject* object = camera->GetGameObject();
        if (object != nullptr && camera->Enabled() && object->ActiveInHierarchy() &&
            !camera->IsDestroying() && object->CompareTag("MainCamera"))
            return camera;
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::AllCameras()
{
    // This is the live list: creating or destroying a camera while looping over it invalidates the
    // loop's iterators.
    return Registry();
}

} // namespace engine
