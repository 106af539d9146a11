#pragma once

#if GAME_DEVELOPMENT

#include <cstdint>
#include <string>
#include <vector>

// Records for trying the serialisers out in debug builds.
namespace hot
{

class XXX
{
public:
    std::int64_t id = 0;
    std::string x;
    std::string y;

    bool Equals(const XXX& other) const { return id == other.id && x == other.x && y == other.y; }
};

class TEEE
{
public:
    std::int64_t id = 0;
    std::string name;
    std::string text;
    XXX xxx;

    // A sample with a random id.
    static TEEE Range();
    bool Equals(const TEEE& other) const
    {
        return id == other.id && name == other.name && text == other.text && xxx.Equals(other.xxx);
    }
};

class TEEE1
{
public:
    std::int64_t id = 0;
    std::string text;
};

class TestSer1
{
public:
    TEEE1 teee;
    std::vector<TEEE1> teees;
};

} // namespace hot

#endif
