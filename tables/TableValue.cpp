/*
 * Turns a column kind into the words used for it in messages.
 */
#include "tables/TableValue.h"

std::string_view ColumnKindName(ColumnKind kind)
{
    switch (kind)
    {
    case ColumnKind::Int32:
        return "int32";
    case ColumnKind::Float:
        return "float";
    case ColumnKind::Bool:
        return "bool";
    case ColumnKind::Text:
        return "text";
    case ColumnKind::Int32Array:
        return "int32 array";
    case ColumnKind::FloatArray:
        return "float array";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "unknown";
}
