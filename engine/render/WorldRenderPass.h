#pragma once

namespace engine
{

class DrawList;

// Puts the world renderers into the frame's draw list: for every active camera (by depth), each
// active, enabled renderer on a layer the camera shows, ordered by the camera's depth, the
// renderer's sorting layer and order, then farthest first. The runtime's world render slot runs
// it inside the UI pass, after the UI's own items.
class WorldRenderPass
{
public:
    static void Contribute(DrawList& list);
};

} // namespace engine
