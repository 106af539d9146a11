#pragma once

#include "core/injection/Markers.h"

namespace Tools
{

// Whether the class of o (its static type here; markers are compile-time traits and inherited)
// carries the marker: TypeIsAttribute<Injection::DontDestroyOnLoadScene>(this).
template <class Marker, class T> constexpr bool TypeIsAttribute(const T* /*o*/)
{
    return Injection::HasMarker<Marker, T>;
}

// A copy by value. Our records and rows are value types, so their copy is the deep copy.
template <class T> T DeepCopyByReflect(const T& o)
{
    return T(o);
}

} // namespace Tools
