#pragma once

class LoadedAssets;
class ValidationReport;

// Looks inside every view template of the catalog: each reference ({"ref": path}, optionally
// with "component") names an object (and a component of it) of the same template, and each
// skeleton component names a skeleton of the catalog and an animation and skin it has.
class TemplateChecker
{
public:
    static void Check(const LoadedAssets& assets, ValidationReport& report);
};
