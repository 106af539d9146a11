#pragma once

// The four dungeon kinds by the class names saved chapter records carry
// ("DiamondInstanceChapterInfo", "GoldInstanceChapterInfo", "RelicsInstanceChapterInfo",
// "TraitsInstanceChapterInfo"). Registered before the player record builds its chapters.
class DungeonKinds
{
public:
    // Registers each kind not registered yet; safe to call again.
    static void Register();
};
