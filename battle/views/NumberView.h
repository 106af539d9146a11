#pragma once

#include "core/entities/ViewBase.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <string>

namespace engine
{
class RectTransform;
class Transform;
} // namespace engine

class MyText;
namespace LumoFrameWork
{
class UIManager;
}

// A floating number drawn in the UI over a battle-world position.
class NumberView : public LumoFrameWork::ViewBase
{
public:
    // Base, then the rect transform and the text.
    void Init() override;
    // For views driven by the main screen: the UI manager, the rect transform and the text,
    // without the base Init (so no per-frame hooks).
    void Init(LumoFrameWork::UIManager* uiMgr);

    // The rect transform's world position.
    engine::Vector3 Position() const override;
    // A battle-world position, placed on the UI through the main and the UI cameras.
    void SetPosition(engine::Vector3 position) override;
    // Sorting of the number's own canvas (the template's); nothing without one.
    void SetOrderInLayer(int order) override;
    int OrderInLayer() const override;
    void SetSortingLayer(GameEnum::SortingLayer layer) override;

    void Show(const std::string& num, engine::Vector3 pos, int size, engine::Color color, int showIndex);
    // Under trans keeping its world position, then unit scale and zero local position.
    void SetParent(engine::Transform* trans);

    LumoFrameWork::UIManager* uiMgr = nullptr;
    MyText* numberTxt() const { return m_NumberTxt.Get(); }
    engine::RectTransform* rectTransform() const;

private:
    void TakeParts();

    engine::Handle<MyText> m_NumberTxt;
    engine::Handle<engine::Transform> m_RectTransform;
};
