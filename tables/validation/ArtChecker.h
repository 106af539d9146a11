#pragma once

class ContentTables;
class LoadedAssets;
class ValidationReport;

// Checks what the tables name through art (ArtUseList): each sprite is in its atlas; each
// skeletal art has its skeleton file ("Skeleton/<folder>/<name>") with the animations its view
// plays, and the attachments of every skeleton show sprites some atlas has. A view template
// that the code would ask for but the catalog does not hold yet is a note, not a problem: the
// views arrive with the screens and the battle.
class ArtChecker
{
public:
    static void Check(const ContentTables& tables, const LoadedAssets& assets, ValidationReport& report);
};
