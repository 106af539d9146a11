#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine
{

// One component of a template object: its registered type name and its settings.
struct TemplateComponent
{
    std::string type;
    bool enabled = true;
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
};

// Transform values a template gives; what is missing keeps the engine's default.
struct TemplateTransform
{
    using Vec2 = std::array<float, 2>;
    using Vec3 = std::array<float, 3>;

    std::optional<Vec3> position; // local position
    std::optional<Vec3> rotation; // Euler degrees (a single number in the file is z)
    std::optional<Vec3> scale;    // local scale (a single number in the file is uniform)
    // UI objects only.
    std::optional<Vec2> anchorMin;
    std::optional<Vec2> anchorMax;
    std::optional<Vec2> pivot;
    std::optional<Vec2> anchoredPosition;
    std::optional<Vec2> sizeDelta;
};

// One object of a view template and its subtree, as parsed.
struct TemplateNode
{
    std::string name;
    std::string path; // from the template root ("" for the root, "Panel/CloseBtn" below it)
    bool ui = false;  // made with a RectTransform
    bool active = true;
    std::string layer; // layer name; empty keeps the default layer
    std::string tag;
    TemplateTransform transform;
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
};

} // namespace engine
