#pragma once

class LoadedAssets;
class ValidationReport;

// Looks inside every view template of the catalog: each reference ({"ref": path}, optionally
// with "component") names an object (and a component of it) of the same template, each
// skeleton component names a skeleton of the catalog and an animation and skin it has, and each
// "sprite" setting names a sprite of the catalog (with "atlas", a sprite of that atlas). With
// componentTypesKnown (the component registry holds every type the game makes), a component
// or reference of a type it does not hold is a problem too.
class TemplateChecker
{
public:
    static void Check(const LoadedAssets& assets, ValidationReport& report, bool componentTypesKnown = false);
};
