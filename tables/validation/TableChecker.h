#pragma once

class ContentTables;
class ValidationReport;

// Reads the table list and every table it names from the initialised content system, as the
// game would, into `tables`. Reports a list that is missing or unreadable, a listed name that is
// no table of the game or has no file, a table of the game the list leaves out, a file that does
// not parse into its row class, members of the wrong type or that no column has, and ids given
// twice.
class TableChecker
{
public:
    static void Check(ContentTables& tables, ValidationReport& report);
};
