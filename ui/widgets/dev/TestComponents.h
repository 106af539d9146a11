#pragma once

#if GAME_DEVELOPMENT

#include "engine/core/Component.h"
#include "ui/widgets/dev/SampleRecords.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// Components for trying engine features out by hand in debug builds.
class Test : public engine::Component
{
};

// Keys Q, W and E write the record through the two JSON writers and log which key it was.
class Test01 : public engine::Component
{
public:
    // A tracking record that nothing fills.
    nlohmann::ordered_json data = nlohmann::ordered_json::object();

    void Update() override;
};

// Ten value tweens of growing length, each logging when it ends.
class Test02 : public engine::Component
{
public:
    void Start() override;
};

namespace hot
{

class TestSer : public engine::Component
{
public:
    TEEE teee;
    std::vector<TEEE> teees;
    std::string name;
    std::vector<std::string> names;
    int i = 0;
    std::vector<int> is;
    unsigned int ui = 0;
    std::vector<unsigned int> uis;
    short s = 0;
    std::vector<short> ss;
    unsigned short us = 0;
    std::vector<unsigned short> uss;
    char c = 0;
    std::vector<char> cs;
    float f = 0.0f;
    std::vector<float> fs;
    double d = 0.0;
    std::vector<double> ds;
    unsigned char b = 0;
    std::vector<unsigned char> bs;
    signed char sb = 0;
    std::vector<signed char> sbs;
};

class TestSer2 : public engine::Component
{
public:
    bool testBool = false;
    std::vector<std::vector<std::vector<TEEE1>>> teee1;
};

} // namespace hot

#endif
