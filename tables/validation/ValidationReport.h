#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

// What the content validator found: problems (the content is broken; the validator fails) and
// notes (things to finish that do not break the game yet). Each names the file and the member.
class ValidationReport
{
public:
    struct Entry
    {
        std::string file;   // relative to the content root ("Jsons/HeroTable.json")
        std::string member; // the place inside it ("row 11001 Grade"); may be empty
        std::string message;
    };

    void AddProblem(std::string file, std::string member, std::string message);
    void AddNote(std::string file, std::string member, std::string message);

    const std::vector<Entry>& Problems() const { return m_Problems; }
    const std::vector<Entry>& Notes() const { return m_Notes; }
    bool Ok() const { return m_Problems.empty(); }
    // True when some problem's file, member or message contains the fragment.
    bool HasProblem(const std::string& fragment) const;

    // "file: member: message", one per line, problems then notes.
    void Print(std::ostream& out) const;
    static std::string Line(const Entry& entry);

private:
    std::vector<Entry> m_Problems;
    std::vector<Entry> m_Notes;
};
