#pragma once

// The guide's component types that view templates may name: GuidePanel, GuideMaskComp,
// GuideMaskImage, GuideCanvasRaycastFilter, GuideCommandItem, GuideScrollViewAutoLocation,
// HandleShadowComp, GuideItemComp, SoftGuideIndicator and SoftGuideLocator. Called once at
// start-up, after the engine's own types.
class GuideComponents
{
public:
    static void Register();
};
