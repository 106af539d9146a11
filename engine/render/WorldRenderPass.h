#pragma once

namespace engine
{

class DrawList;

// Puts the world renderers into the frame's draw list: for every active camera (by depth), each
// active, enabled renderer on a layer the camera shows, ordered by the camera's depth, the
// renderer's sorting layer and order, then farthest first. Joins the UI pass as a draw-list
// contributor.
class WorldRenderPass
{
public:
    // Idempotent; renderers call it when made.
    static void Install();
    static void Contribute(DrawList& list);
};

} // namespace engine
