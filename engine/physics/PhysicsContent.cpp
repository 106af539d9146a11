/*
 * Registers with ComponentRegistry how each 2D physics component takes its template settings. Each
 * type comes with a function that writes the settings through the component's setters, so the
 * setters' own checks, such as the refusal of a mass of 0, hold for template values too. Both
 * collider types share ApplyCollider for the offset and trigger flag, then set their own size or
 * radius.
 */
#include "engine/physics/PhysicsContent.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <string>

namespace engine
{
namespace
{

void ApplyCollider(Collider2D& collider, const TemplateSettings& s)
{
    // The current value goes in as the fallback, so a setting the template leaves out keeps what
    // the component has.
    collider.SetOffset(s.GetVector2("offset", collider.Offset()));
    collider.SetIsTrigger(s.GetBool("isTrigger", collider.IsTrigger()));
}

void ApplyBody(Rigidbody2D& body, const TemplateSettings& s, TemplateRefs&)
{
    if (s.Has("mass")) body.SetMass(s.GetFloat("mass", body.Mass()));
    body.SetGravityScale(s.GetFloat("gravityScale", body.GravityScale()));
    if (!s.Has("constraints")) return;
    // Starts from None, so a list replaces the earlier constraints instead of adding to them:
    // FreezePositionX and FreezeRotation give 1 | 4 = 5. Combined names such as FreezeAll are not
    // known here; they are logged and skipped, and the rest of the list still counts.
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;
    for (const std::string& name : s.GetStringArray("constraints"))
    {
        if (name == "FreezePositionX")
            constraints = constraints | RigidbodyConstraints2D::FreezePositionX;
        else if (name == "FreezePositionY")
            constraints = constraints | RigidbodyConstraints2D::FreezePositionY;
        else if (name == "FreezeRotation")
            constraints = constraints | RigidbodyConstraints2D::FreezeRotation;
        else
            Log::Error(s.Where("constraints") + ": unknown constraint \"" + name + "\" skipped");
    }
    body.SetConstraints(constraints);
}

} // namespace

void PhysicsContent::Register()
{
    ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D", &ApplyBody);
    ComponentRegistry::Register<BoxCollider2D>(
        "BoxCollider2D",
        [](BoxCollider2D& box, const TemplateSettings& s, TemplateRefs&)
        {
            ApplyCollider(box, s);
            box.SetSize(s.GetVector2("size", box.Size()));
        });
    ComponentRegistry::Register<CircleCollider2D>(
        "CircleCollider2D",
        [](CircleCollider2D& circle, const TemplateSettings& s, TemplateRefs&)
        {
            ApplyCollider(circle, s);
            circle.SetRadius(s.GetFloat("radius", circle.Radius()));
        });
}

} // namespace engine
