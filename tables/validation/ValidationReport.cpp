/*
 * Gathers the content validator's findings in two lists and formats them through one line builder,
 * so searching and printing work on the same text.
 */
#include "tables/validation/ValidationReport.h"

#include <utility>

void ValidationReport::AddProblem(std::string file, std::string member, std::string message)
{
    m_Problems.push_back({std::move(file), std::move(member), std::move(message)});
}

void ValidationReport::AddNote(std::string file, std::string member, std::string message)
{
    m_Notes.push_back({std::move(file), std::move(member), std::move(message)});
}

// The search runs over the joined line, so a fragment may span the separators, as in
// "HeroTable.json: row 11001". Notes are not searched.
bool ValidationReport::HasProblem(const std::string& fragment) const
{
    for (const Entry& entry : m_Problems)
        if (Line(entry).find(fragment) != std::string::npos) return true;
    return false;
}

std::string ValidationReport::Line(const Entry& entry)
{
    std::string line = entry.file;
    if (!entry.member.empty()) line += ": " + entry.member;
    line += ": " + entry.message;
    return line;
}

void ValidationReport::Print(std::ostream& out) const
{
    for (const Entry& entry : m_Problems)
        out << "error: " << Line(entry) << '\n';
    for (const Entry& entry : m_Notes)
        out << "note: " << Line(entry) << '\n';
}
