/*
 * Searches the node tree of each loaded view template for its outermost canvases and reports the
 * root ones that lack a CanvasScaler. CheckNode descends until it meets a Canvas, and IsRootCanvas
 * judges that canvas by its settings.
 */
#include "tables/validation/CanvasChecker.h"

#include "engine/content/TemplateAsset.h"
#include "tables/validation/LoadedAssets.h"
#include "tables/validation/ValidationReport.h"

#include <string>

namespace
{

const engine::TemplateComponent* Find(const engine::TemplateNode& node, std::string_view type)
{
    for (const engine::TemplateComponent& component : node.components)
        if (component.type == type) return &component;
    return nullptr;
}

bool IsRootCanvas(const engine::TemplateComponent& canvas)
{
    const nlohmann::ordered_json& settings = canvas.settings;
    // Only a root canvas has a mode of its own: a nested one draws the way its root does.
    const auto mode = settings.find("renderMode");
    // A render mode given as text decides alone, before overrideSorting is looked at; the type
    // test keeps get from throwing on other JSON values.
    if (mode != settings.end() && mode->is_string()) return mode->get<std::string>() != "WorldSpace";
    const auto overrides = settings.find("overrideSorting");
    // An absent or non-boolean setting counts as not overriding, hence as a root canvas.
    return overrides == settings.end() || !overrides->is_boolean() || !overrides->get<bool>();
}

void CheckNode(const engine::TemplateNode& node, const std::string& file, ValidationReport& report)
{
    if (const engine::TemplateComponent* canvas = Find(node, "Canvas"))
    {
        // What lies below draws on this canvas's scale.
        if (IsRootCanvas(*canvas) && Find(node, "CanvasScaler") == nullptr)
            report.AddProblem(file, (node.path.empty() ? std::string("(root)") : node.path) + ".Canvas",
                              "a root canvas without a CanvasScaler draws in window pixels");
        // Ends this branch even when the canvas passes or is nested; sibling branches are still
        // searched.
        return;
    }
    for (const engine::TemplateNode& child : node.children)
        CheckNode(child, file, report);
}

} // namespace

void CanvasChecker::Check(const LoadedAssets& assets, ValidationReport& report)
{
    for (const auto& [address, view] : assets.Templates())
        CheckNode(view->Root(), LoadedAssets::FileOf(address), report);
}
