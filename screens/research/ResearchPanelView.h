#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "ui/panels/UIViewBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class GameObject;
class Image;
class ScrollRect;
class Sprite;
} // namespace engine

class MyText;
class ResearchInfo;
class ResearchItem;
class ResearchMgr;
class ResearchSelectedItem;
class UIButton;

// The research screen's template: the node cells (every ResearchItem under
// "Panel/ContentView/Viewport/Content", in child order: cell i shows node i), the selected
// node's card, the stone total, the start button and, while a research runs, its countdown with
// the ad and gem buttons. greenSprite and greySprite (template settings) mark an action as
// available or not.
class ResearchPanelView : public UIViewBase
{
public:
    engine::Signal<ResearchPanelView, std::int32_t> OnItemClickedEvent;

    std::vector<ResearchItem*> items;
    ResearchSelectedItem* selected = nullptr;
    MyText* researchTotalText = nullptr;
    MyText* strengthCostText = nullptr;
    MyText* AdsText = nullptr;
    MyText* AdsCostText = nullptr;
    MyText* GemsCostText = nullptr;
    MyText* TimerText = nullptr;
    UIButton* StrengthBtn = nullptr;
    engine::Image* StrengthBtnImage = nullptr;
    UIButton* StrengthMaxBtn = nullptr;
    UIButton* CloseBtn = nullptr;
    UIButton* AdsBtn = nullptr;
    engine::Image* AdsBtnImage = nullptr;
    UIButton* GemsBtn = nullptr;
    engine::Image* GemsBtnImage = nullptr;
    engine::GameObject* ResearchingRoot = nullptr;
    engine::GameObject* StrengthRedPoint = nullptr;
    engine::ScrollRect* scrollRect = nullptr;
    std::shared_ptr<engine::Sprite> greenSprite;
    std::shared_ptr<engine::Sprite> greySprite;

    void Init() override;
    // The stone total, truncated.
    void Refresh(double total);
    // Every cell, the selected node's card and the running block.
    void Refresh(const ResearchMgr& researchMgr);
    // researchTime: seconds a start of the node would take.
    void RefreshSelectedResearchInfo(const ResearchInfo& info, std::int64_t researchTime, bool canCost);
    void UpdateTime(const std::string& text);

    static void Register();

private:
    void RefreshResearching(const ResearchMgr& researchMgr);
    void SetAvailable(UIButton* button, engine::Image* image, bool available);

    std::vector<engine::Connection> m_ItemClicks;
};
