/*
 * Shows or hides an object through its transform's local scale; a null object is only logged.
 */
#include "core/view/GameHelperView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace GameHelper
{

void Show(engine::GameObject* obj, bool show)
{
    if (obj == nullptr)
    {
        engine::Log::Error("GameHelper.Show: no object");
        return;
    }
    // The former scale is not kept: an object at scale 2 comes back at 1.
    obj->GetTransform()->SetLocalScale(show ? engine::Vector3::One() : engine::Vector3::Zero());
}

} // namespace GameHelper
