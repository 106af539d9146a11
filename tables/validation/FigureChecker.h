#pragma once

class LoadedAssets;
class ValidationReport;

// Checks that every skeleton can be drawn textured: each attachment's sprite is a region of the
// skeleton's own atlas (the shared parts atlas when the file names none), every sprite of an
// atlas that skeletons draw from has a picture (no name-only or colour-only stand-in), and a UI
// skeleton ("Skeleton/UI/...", drawn centred on a cell) has its setup figure around its origin.
class FigureChecker
{
public:
    static void Check(const LoadedAssets& assets, ValidationReport& report);
};
