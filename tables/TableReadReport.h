#pragma once

#include <string>
#include <string_view>
#include <vector>

// What reading one table file noticed without failing it: members of the wrong type (the row
// keeps the column's default) and members that no column has (ignored).
class TableReadReport
{
public:
    void AddWrongType(std::string text) { m_WrongTypes.push_back(std::move(text)); }
    // Each name is kept once, with the first row that had it.
    void AddUnknownMember(std::string_view member, std::string text);
    bool HasUnknownMember(std::string_view member) const;

    const std::vector<std::string>& WrongTypes() const { return m_WrongTypes; }
    const std::vector<std::string>& UnknownMembers() const { return m_UnknownMembers; }

private:
    std::vector<std::string> m_WrongTypes;
    std::vector<std::string> m_UnknownMembers;
    std::vector<std::string> m_UnknownNames;
};
