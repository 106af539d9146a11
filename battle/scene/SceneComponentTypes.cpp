/*
 * Registers, each under its name, the functions that copy template settings into scene components.
 * Each read passes the field's present value as the fallback, so a setting the template lacks
 * leaves the C++ default in place. References to other objects are not read directly but go
 * through TemplateRefs, with a callback that fills in the handle.
 */
#include "battle/scene/SceneComponentTypes.h"

#include "battle/scene/CameraFollow.h"
#include "battle/scene/DrawRange.h"
#include "battle/scene/MoveItem.h"
#include "battle/scene/Player.h"
#include "battle/scene/RigidbodyView.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void SceneComponentTypes::Register()
{
    using engine::TemplateRefs;
    using engine::TemplateSettings;
    engine::ComponentRegistry::Register<CameraFollow>(
        "CameraFollow",
        [](CameraFollow& follow, const TemplateSettings& s, TemplateRefs& refs)
        {
            follow.FollowSpeed = s.GetFloat("FollowSpeed", follow.FollowSpeed);
            follow.OffSetZone = s.GetVector3("OffSetZone", follow.OffSetZone);
            // The callback keeps a reference to follow, so the component must still exist at the
            // same address when the object is bound.
            refs.BindObject(s, "TargetTransform",
                            [&follow](engine::GameObject* object) {
                                // Only a handle to the transform is stored, and object must not be
                                // null here.
                                follow.TargetTransform =
                                    engine::Handle<engine::Transform>(object->GetTransform());
                            });
        });
    // A template without moveX leaves the 2.5 from the declaration.
    engine::ComponentRegistry::Register<Player>("Player",
                                                [](Player& player, const TemplateSettings& s, TemplateRefs&)
                                                { player.moveX = s.GetFloat("moveX", player.moveX); });
    engine::ComponentRegistry::Register<DrawRange>(
        "DrawRange",
        [](DrawRange& range, const TemplateSettings& s, TemplateRefs& refs)
        {
            range.Radius = s.GetFloat("Radius", range.Radius);
            range.Offset = s.GetVector3("Offset", range.Offset);
            range.ScaleUnit = s.GetFloat("ScaleUnit", range.ScaleUnit);
            // As with the camera's target, range must outlive the binding.
            refs.BindObject(s, "Target",
                            [&range](engine::GameObject* object)
                            { range.Target = engine::Handle<engine::Transform>(object->GetTransform()); });
        });
    engine::ComponentRegistry::Register<RigidbodyView>(
        "RigidbodyView",
        [](RigidbodyView& view, const TemplateSettings& s, TemplateRefs&)
        {
            view.Speed = s.GetFloat("Speed", view.Speed);
            // SetMass also writes to the body when there is one, so it is called only for a
            // template that names a mass.
            if (s.Has("mass")) view.SetMass(s.GetFloat("mass", view.Mass()));
        });
    engine::ComponentRegistry::Register<MoveItem>("MoveItem",
                                                  [](MoveItem& item, const TemplateSettings& s, TemplateRefs&)
                                                  {
                                                      item.Speed = s.GetFloat("Speed", item.Speed);
                                                      item.heightAddMax =
                                                          s.GetFloat("heightAddMax", item.heightAddMax);
                                                  });
}
