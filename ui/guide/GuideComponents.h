#pragma once

// The guide's component types that view templates may name: GuidePanel, GuideMaskComp,
// GuideMaskImage, GuideCanvasRaycastFilter, GuideCommandItem, GuideScrollViewAutoLocation,
// HandleShadowComp and GuideItemComp. Called once at start-up, after the engine's own types.
class GuideComponents
{
public:
    static void Register();
};
