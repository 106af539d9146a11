#pragma once

class LoadedAssets;
class ValidationReport;

// Every root canvas of a view template is scaled to the screen: its object has a CanvasScaler.
// Without one its units are window pixels, so a screen laid out for 1080 x 1920 draws at twice
// its size in a 540 x 960 window. A template's outermost canvas is a root canvas when it names a
// screen render mode, or names none and does not override sorting (one that does is made to sit
// under another canvas).
class CanvasChecker
{
public:
    static void Check(const LoadedAssets& assets, ValidationReport& report);
};
