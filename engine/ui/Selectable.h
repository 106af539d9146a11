#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

namespace engine
{

class Graphic;
class Image;

// Base of the widgets a finger works (button, toggle, slider): interactable or not (itself
// and every canvas group above it), and the tint of its target graphic by state. The tint is
// the graphic's renderer colour, so code that sets the graphic's own colour keeps it.
class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler
{
public:
    enum class Transition
    {
        None,
        ColorTint
    };
    enum class SelectionState
    {
        Normal,
        Highlighted,
        Pressed,
        Disabled
    };
    struct ColorBlock
    {
        engine::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
        engine::Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
        engine::Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
        float colorMultiplier = 1.0f;
    };

    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool value);
    // Its own flag and every canvas group above it (up to one that ignores its parents).
    bool IsInteractable() const;

    // The graphic the tint applies to; the first graphic on the object when none was set.
    Graphic* TargetGraphic() const { return m_Target.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    // The target graphic as an image (nullptr when it is not one).
    Image* GetImage() const;

    Transition GetTransition() const { return m_Transition; }
    void SetTransition(Transition transition);
    const ColorBlock& Colors() const { return m_Colors; }
    void SetColors(const ColorBlock& colors);
    SelectionState CurrentSelectionState() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    // Applies the tint of the current state.
    void EvaluateAndTransition();
    bool IsPointerDown() const { return m_PointerDown; }

private:
    bool m_Interactable = true;
    Handle<Graphic> m_Target;
    Transition m_Transition = Transition::ColorTint;
    ColorBlock m_Colors;
    bool m_PointerDown = false;
    bool m_PointerInside = false;
};

} // namespace engine
