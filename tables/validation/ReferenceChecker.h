#pragma once

class ContentTables;
class ValidationReport;

// Checks the links between tables listed in TableReferenceList: every value names a row that
// exists (or a clip, for sound ids), arrays that run in step are equally long, arrays read by
// index are long enough, prerequisite and guide chains do not run in circles, and each dungeon
// names a level table of the game.
class ReferenceChecker
{
public:
    static void Check(const ContentTables& tables, ValidationReport& report);
};
