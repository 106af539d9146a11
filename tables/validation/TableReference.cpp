/*
 * Builds up a table link step by step. Each method sets one part of a temporary link and moves the
 * whole link out by value, so calls chain into one expression. They are &&-qualified, so a named
 * link needs std::move first.
 */
#include "tables/validation/TableReference.h"

#include <utility>

TableReference TableReference::To(std::string target) &&
{
    targets = {std::move(target)};
    return std::move(*this);
}

TableReference TableReference::ToAny(std::vector<std::string> anyOf) &&
{
    targets = std::move(anyOf);
    return std::move(*this);
}

TableReference TableReference::InColumn(std::string target) &&
{
    targetColumn = std::move(target);
    return std::move(*this);
}

TableReference TableReference::Sound() &&
{
    kind = Kind::Sound;
    return std::move(*this);
}

TableReference TableReference::SameAs(std::string same) &&
{
    // Sound() and SameAs() both write kind, so the later call of the two decides it.
    kind = Kind::Group;
    sameColumn = std::move(same);
    return std::move(*this);
}

TableReference TableReference::NoneIs(std::vector<std::int32_t> values) &&
{
    none = std::move(values);
    return std::move(*this);
}

TableReference TableReference::Element(int index) &&
{
    element = index;
    return std::move(*this);
}

TableReference TableReference::NegativeNamesAbs() &&
{
    negativeNamesAbs = true;
    return std::move(*this);
}

TableReference TableReference::When(std::string column, std::vector<std::int32_t> values) &&
{
    whenColumn = std::move(column);
    whenValues = std::move(values);
    return std::move(*this);
}
