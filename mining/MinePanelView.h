#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "mining/CubeItem.h"
#include "ui/panels/TemplateCopy.h"
#include "ui/panels/UIViewBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Image;
class PointerEventData;
class RectTransform;
class SkeletonGraphic;
class Sprite;
class Transform;
} // namespace engine

class ItemTips;
class MyText;
class UIButton;
class UIFloatItemsCtl;

// The mining screen's template: the 21 × 6 board of cells made from the cell template, the
// tool buttons (drag sources; the hoe also taps), the animation skeletons and their debris
// pools, the wheels, the counters, the header and the fly-up and tip parts. It turns pointer
// input on cells and tool buttons into its events; the panel decides what they do.
class MinePanelView : public UIViewBase
{
public:
    static constexpr std::int32_t Rows = 21;
    static constexpr std::int32_t Columns = 6;
    // Rows 0 to 6 show in the board's window ("Panel/Board", which clips the board as it
    // scrolls); the others wait below it, out of sight and out of reach.
    static constexpr std::int32_t VisibleRows = 7;
    // Reference pixels between two cells, and the place of cell (0, 0).
    static constexpr float CellStep = 141.0f;
    static constexpr float FirstCellX = -350.0f;
    static constexpr float FirstCellY = 422.0f;
    static constexpr float WheelSeconds = 0.5f;
    static constexpr float ReturnSeconds = 0.5f;

    // [row][column]
    std::vector<std::vector<CubeItem*>> cubes;
    CubeItem* m_Template = nullptr;

    engine::Transform* minePage = nullptr;
    engine::Transform* mineBg = nullptr;
    UIButton* hoeBtn = nullptr;
    UIButton* drillBtn = nullptr;
    UIButton* bombBtn = nullptr;
    engine::Transform* hoeImg = nullptr;
    engine::Transform* drillImg = nullptr;
    engine::Transform* bombImg = nullptr;
    engine::Image* hoeSelected = nullptr;
    engine::Image* drillSelected = nullptr;
    engine::Image* bombSelected = nullptr;
    engine::Transform* drillMarker = nullptr;
    engine::Transform* bombMarker = nullptr;
    engine::SkeletonGraphic* hoeAnim = nullptr;
    engine::SkeletonGraphic* drillAnim = nullptr;
    engine::SkeletonGraphic* boomAnim01 = nullptr;
    engine::SkeletonGraphic* boomAnim02 = nullptr;
    engine::Transform* leftWheel = nullptr;
    engine::Transform* rightWheel = nullptr;
    UIButton* quitBtn = nullptr;
    UIButton* hoeAdBtn = nullptr;
    UIButton* drillAdBtn = nullptr;
    UIButton* bombAdBtn = nullptr;

    MyText* deepTxt = nullptr;
    MyText* stoneNumTxt = nullptr;
    MyText* shoveTxt = nullptr;
    MyText* shoveNumTxt = nullptr;
    MyText* drillTxt = nullptr;
    MyText* bombTxt = nullptr;
    MyText* shoveTimeTxt = nullptr;
    MyText* adsHoeTxt = nullptr;
    MyText* adsDrillTxt = nullptr;
    MyText* adsBombTxt = nullptr;
    MyText* hoeAdRewardNumTxt = nullptr;
    MyText* drillAdRewardNumTxt = nullptr;
    MyText* bombAdRewardNumTxt = nullptr;
    MyText* coinNum = nullptr;
    MyText* diamondNum = nullptr;
    MyText* expNum = nullptr;
    UIFloatItemsCtl* floatItemCtlStone = nullptr;
    UIFloatItemsCtl* floatItemCtlHoe = nullptr;
    UIFloatItemsCtl* floatItemCtlDrill = nullptr;
    UIFloatItemsCtl* floatItemCtlBomb = nullptr;
    engine::Transform* stoneIcon = nullptr;
    engine::Transform* shovelIcon = nullptr;
    ItemTips* itemTips = nullptr;

    std::vector<engine::SkeletonGraphic*> m_Sankai01s;
    std::vector<engine::SkeletonGraphic*> m_Sankai02s;
    std::size_t m_Sankai01Index = 0;
    std::size_t m_Sankai02Index = 0;
    engine::TweenHandle mLRotateTweener;
    engine::TweenHandle mRRotateTweener;
    engine::TweenHandle moveTweener;
    engine::Vector3 mineBgOP;
    // Sprite names (icon atlas) of the pieces of the three special blocks, by piece number.
    std::vector<std::string> specialOne;
    std::vector<std::string> specialTwo;
    std::vector<std::string> specialThree;

    engine::Signal<MinePanelView, CubeItem::CubeItemInfo> OnMineClickEvent;
    engine::Signal<MinePanelView, CubeItem::CubeItemInfo> OnMineSelectedEvent;
    engine::Signal<MinePanelView> BeginDragHoe;
    engine::Signal<MinePanelView> BeginDragDrill;
    engine::Signal<MinePanelView> BeginDragBomb;
    engine::Signal<MinePanelView> DragingEvent;
    // true when the drag ended outside the board
    engine::Signal<MinePanelView, bool> EndDragEvent;
    engine::Vector3 m_DragOffset;
    engine::Vector3 originalHoePos;
    engine::Vector3 originalDrillPos;
    engine::Vector3 originalBombPos;

    void Init() override;
    void Dispose() override;

    // The widget at (row, column), nullptr off the board.
    CubeItem* CubeAt(std::int32_t row, std::int32_t column) const;
    // The sprite of a special block's piece: type 3, 4 or 5; none for other types or pieces.
    std::shared_ptr<engine::Sprite> ChooseSpecialCube(std::int32_t type, std::int32_t indexOfSpecial) const;
    // The next debris skeleton of dirt (kind 1) or stone (kind 2); nullptr for other kinds.
    engine::SkeletonGraphic* NextSankai(std::int32_t kind);
    // Highlights the tool of that type (19 hoe, 20 drill, 21 bomb) and no other.
    void SelectedBtn(std::int32_t type);
    void RestartWheels();

    static void Register();

private:
    struct DragTool
    {
        UIButton* button = nullptr;
        engine::Transform* image = nullptr;
        engine::Vector3* original = nullptr;
        engine::Signal<MinePanelView>* begin = nullptr;
        engine::Transform* marker = nullptr;
        engine::Vector3 markerRest;
        engine::TweenHandle back;
    };

    void InitCubes();
    void InitTweener();
    void InitEvents();
    void OnBeginDrag(DragTool& tool, engine::PointerEventData& data);
    void OnDrag(DragTool& tool, engine::PointerEventData& data);
    void OnEndDrag(DragTool& tool, engine::PointerEventData& data);
    void FollowPointer(DragTool& tool, const engine::PointerEventData& data) const;

    TemplateCopy m_CellCopy;
    std::array<DragTool, 3> m_DragTools;
    std::vector<engine::Connection> m_CellConnections;
};
