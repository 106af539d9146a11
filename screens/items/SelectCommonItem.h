#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine
{
class Image;
class Sprite;
} // namespace engine

// A selectable cell frame: its "Item" image shows the normal or the selected frame, both taken
// from the pattern images "ItemNormal" and "ItemSelected" of the template.
class SelectCommonItem : public engine::Component
{
public:
    engine::Image* item = nullptr;
    std::shared_ptr<engine::Sprite> selectedFrame;
    std::shared_ptr<engine::Sprite> normalFrame;

    void Awake() override;

    // Shows the cell with the frame of the state.
    void Select(bool selected);
    void Active(bool active);

    static void Register();

protected:
    // The creation step: the look-ups, then Select(false). A derived cell runs the base step first.
    virtual void OnCreate();
    // Runs the creation step once (an operation may come before the cell was ever active).
    void EnsureCreated();

private:
    bool m_Created = false;
};
