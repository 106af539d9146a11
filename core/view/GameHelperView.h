#pragma once

namespace engine
{
class GameObject;
}

// Showing and hiding views by scale.
namespace GameHelper
{

// Scale one shows, scale zero hides; the object stays active so its scripts keep running.
void Show(engine::GameObject* obj, bool show);

} // namespace GameHelper
