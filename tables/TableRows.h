#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// What GetTables gives: a new list of rows of one table, or none when the table can't be had.
// Read like std::optional (has_value, *, ->), with one difference that matters: `*` on a
// temporary gives the list by value, so `for (const HeroTable* hero : *tables.GetTables<HeroTable>())`
// walks a list that lives as long as the loop (with std::optional it would be destroyed first).
template <class T> class TableRows
{
public:
    using List = std::vector<const T*>;

    // None.
    TableRows() = default;
    explicit TableRows(List rows) : m_Rows(std::move(rows)), m_Present(true) {}

    bool has_value() const { return m_Present; }
    explicit operator bool() const { return m_Present; }

    const List& operator*() const& { return m_Rows; }
    List operator*() && { return std::move(m_Rows); }
    const List* operator->() const { return &m_Rows; }
    const List& value() const& { return m_Rows; }
    List value() && { return std::move(m_Rows); }

private:
    List m_Rows;
    bool m_Present = false;
};
