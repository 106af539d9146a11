#pragma once

namespace Injection
{

// Class markers. A class carries one by declaring the matching constant, which its subclasses
// inherit:
//   static constexpr bool MarkedSingle = true;   // Create returns the first object again
//   static constexpr bool MarkedUpdate = true;   // joins the world's per-frame list
//   static constexpr bool MarkedLateUpdate = true;
//   static constexpr bool MarkedFixedUpdate = true;
//   static constexpr bool MarkedDontDestroyOnLoadScene = true; // its view is destroyed on disposal
//   static constexpr bool MarkedAwake = true;    // documents an IAwake
//   static constexpr bool MarkedStart = true;    // documents an IStart
//   static constexpr bool MarkedEntity = true;   // the entity base
struct Single
{
    template <class T> static constexpr bool On()
    {
        if constexpr (requires { T::MarkedSingle; }) return T::MarkedSingle;
        return false;
    }
};

struct Update
{
    template <class T> static constexpr bool On()
    {
        if constexpr (requires { T::MarkedUpdate; }) return T::MarkedUpdate;
        return false;
    }
};

struct LateUpdate
{
    template <class T> static constexpr bool On()
    {
        if constexpr (requires { T::MarkedLateUpdate; }) return T::MarkedLateUpdate;
        return false;
    }
};

struct FixedUpdate
{
    template <class T> static constexpr bool On()
    {
        if constexpr (requires { T::MarkedFixedUpdate; }) return T::MarkedFixedUpdate;
        return false;
    }
};

struct DontDestroyOnLoadScene
{
    template <class T> static constexpr bool On()
    {
        if constexpr (requires { T::MarkedDontDestroyOnLoadScene; }) return T::MarkedDontDestroyOnLoadScene;
        return false;
    }
};

struct Awake
{
    template <class T> static constexpr bool On()
    {
        if constexpr (requires { T::MarkedAwake; }) return T::MarkedAwake;
        return false;
    }
};

struct Start
{
    template <class T> static constexpr bool On()
    {
        if constexpr (requires { T::MarkedStart; }) return T::MarkedStart;
        return false;
    }
};

struct Entity
{
    template <class T> static constexpr bool On()
    {
        if constexpr (requires { T::MarkedEntity; }) return T::MarkedEntity;
        return false;
    }
};

// Whether class T carries the marker, inherited markers included.
template <class Marker, class T> inline constexpr bool HasMarker = Marker::template On<T>();

} // namespace Injection
