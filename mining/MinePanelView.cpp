/*
 * Finds the mining screen's parts by path, builds the grid of cells from a template and turns
 * pointer input into events for its listeners. Register fills the template and sprite names from
 * settings, and Init needs them. Init looks up the parts before it makes the cells, wheel tweens
 * and drag handlers that use them. Cell taps and selections are passed on as the view's own
 * events; a tool drag moves the tool's image, reports its begin, moves and end, then slides the
 * image home. Dispose cuts the cell connections and stops the tweens.
 */
#include "mining/MinePanelView.h"

#include "core/GameEnum.h"
#include "core/helpers/GameHelperComponents.h"
#include "core/helpers/ToolsScene.h"
#include "core/view/GameHelperView.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/SkeletonGraphic.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/fly/UIFloatItemsCtl.h"
#include "ui/text/MyText.h"
#include "ui/tips/ItemTips.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/buttons/UIEvent.h"

#include <string>

namespace
{

// These equal MinePanel's constants of the same names. SelectedBtn compares against them, so a
// change on one side must be made on the other or the wrong highlight shows.
constexpr std::int32_t HoeType = 19;
constexpr std::int32_t DrillType = 20;
constexpr std::int32_t BombType = 21;

// Takes direct children only, in child order, which is the order NextSankai hands them out. A
// missing pool node gives an empty list.
std::vector<engine::SkeletonGraphic*> SkeletonsUnder(const engine::Transform* pool)
{
    std::vector<engine::SkeletonGraphic*> out;
    if (pool == nullptr) return out;
    for (const engine::GameObject* child : pool->GetGameObject()->Children())
        if (auto* skeleton = child->GetComponent<engine::SkeletonGraphic>()) out.push_back(skeleton);
    return out;
}

// T is taken from the field passed in, so a call names just the path and the field to fill.
template <class T> void Find(const engine::Transform* root, std::string_view path, T*& part)
{
    GameHelper::GetILRComponentAtPath(root, path, part);
}

} // namespace

void MinePanelView::Register()
{
    engine::ComponentRegistry::Register<MinePanelView>(
        "MinePanelView",
        [](MinePanelView& view, const engine::TemplateSettings& s, engine::TemplateRefs& refs)
        {
            ApplyViewSettings(view, s);
            // InitCubes makes the cells from this copy. The component bound to m_Template below is
            // merely hidden there.
            view.m_CellCopy = TemplateCopy::FromReference(s, "m_Template");
            refs.BindComponent<CubeItem>(s, "m_Template",
                                         [&view](CubeItem* cell) { view.m_Template = cell; });
            // ChooseSpecialCube picks from these by block type: specialOne for 3, specialTwo for
            // 4, specialThree for 5. The order of names in a list is the piece index.
            view.specialOne = s.GetStringArray("specialOne");
            view.specialTwo = s.GetStringArray("specialTwo");
            view.specialThree = s.GetStringArray("specialThree");
        });
}

void MinePanelView::Init()
{
    UIViewBase::Init();
    // Sized and filled with nulls before any cell is made, so CubeAt answers null instead of
    // reading past the end if InitCubes stops early.
    cubes.assign(Rows, std::vector<CubeItem*>(Columns, nullptr));
    const engine::Transform* root = GetTransform();
    minePage = root->Find("Panel/Board/Mine");
    // Both names point at the same transform, the parent of the cells, so moving mineBg moves the
    // whole board.
    mineBg = minePage;
    // The paths must match the layout's node names exactly; a renamed node shows up at run time,
    // not when building.
    Find(root, "Panel/Btns/HoeBtn", hoeBtn);
    Find(root, "Panel/Btns/DrillBtn", drillBtn);
    Find(root, "Panel/Btns/BombBtn", bombBtn);
    // The image is a node below the button. A drag moves the image alone, while the button stays
    // put and keeps receiving the drag.
    hoeImg = root->Find("Panel/Btns/HoeBtn/ShovelBg");
    drillImg = root->Find("Panel/Btns/DrillBtn/Drill");
    bombImg = root->Find("Panel/Btns/BombBtn/BombBg");
    Find(root, "Panel/Btns/HoeBtn/Selected", hoeSelected);
    Find(root, "Panel/Btns/DrillBtn/Selected", drillSelected);
    Find(root, "Panel/Btns/BombBtn/Selected", bombSelected);
    drillMarker = root->Find("Panel/PropImg/zuantou");
    bombMarker = root->Find("Panel/PropImg/zhadan");
    Find(root, "Panel/Anims/wkxiaoren", hoeAnim);
    Find(root, "Panel/Anims/zuantou", drillAnim);
    Find(root, "Panel/Anims/zhayao01", boomAnim01);
    Find(root, "Panel/Anims/zhayao02", boomAnim02);
    leftWheel = root->Find("Panel/MineBg/LeftWheel");
    rightWheel = root->Find("Panel/MineBg/RightWheel");
    Find(root, "Panel/Btns/Quit", quitBtn);
    Find(root, "Panel/Btns/HoeAdBtn", hoeAdBtn);
    Find(root, "Panel/Btns/DrillAdBtn", drillAdBtn);
    Find(root, "Panel/Btns/BombAdBtn", bombAdBtn);
    Find(root, "Panel/AllTxt/DeepTxt", deepTxt);
    Find(root, "Panel/AllTxt/StoneNumTxt", stoneNumTxt);
    Find(root, "Panel/AllTxt/ShoveTxt", shoveTxt);
    Find(root, "Panel/AllTxt/ShoveNumTxt", shoveNumTxt);
    Find(root, "Panel/AllTxt/DrillTxt", drillTxt);
    Find(root, "Panel/AllTxt/BombTxt", bombTxt);
    Find(root, "Panel/AllTxt/ShoveTimeTxt", shoveTimeTxt);
    Find(root, "Panel/AllTxt/AdsHoeTxt", adsHoeTxt);
    Find(root, "Panel/AllTxt/AdsDrillTxt", adsDrillTxt);
    Find(root, "Panel/AllTxt/AdsBombTxt", adsBombTxt);
    Find(root, "Panel/AllTxt/HoeAdRewardNumTxt", hoeAdRewardNumTxt);
    Find(root, "Panel/AllTxt/DrillAdRewardNumTxt", drillAdRewardNumTxt);
    Find(root, "Panel/AllTxt/BombAdRewardNumTxt", bombAdRewardNumTxt);
    Find(root, "Panel/Economic/CoinNum", coinNum);
    Find(root, "Panel/Economic/DiamondNum", diamondNum);
    Find(root, "Panel/Economic/ExpNum", expNum);
    Find(root, "Panel/FloatItemCtlStone", floatItemCtlStone);
    Find(root, "Panel/FloatItemCtlHoe", floatItemCtlHoe);
    Find(root, "Panel/FloatItemCtlDrill", floatItemCtlDrill);
    Find(root, "Panel/FloatItemCtlBomb", floatItemCtlBomb);
    stoneIcon = root->Find("Panel/MineBg/StoneBg/StoneIcon");
    shovelIcon = root->Find("Panel/MineBg/ShovelBg/ShovelIcon");
    Find(root, "Panel/ItemTips", itemTips);
    m_Sankai01s = SkeletonsUnder(root->Find("Panel/Anims/sankai01"));
    m_Sankai02s = SkeletonsUnder(root->Find("Panel/Anims/sankai02"));
    // Keeps the board's resting place, read before anything has moved it.
    if (mineBg != nullptr) mineBgOP = mineBg->LocalPosition();
    // These three come after the lookups: they need the board, the wheels, and the tool buttons
    // with their images and markers.
    InitCubes();
    InitTweener();
    InitEvents();
}

void MinePanelView::InitCubes()
{
    if (minePage == nullptr || !m_CellCopy.IsSet())
    {
        engine::Log::Failure("MinePanelView.InitCubes: no board or no cell template; the board stays empty");
        return;
    }
    // Hidden so the template does not show as an extra cell; the copies are switched on one by one
    // below.
    if (m_Template != nullptr) m_Template->GetGameObject()->SetActive(false);
    // The cells ask the same atlases for their pictures: they are read once for the whole board.
    const engine::ContentSystem::Hold atlases;
    for (std::int32_t r = 0; r < Rows; ++r)
        for (std::int32_t c = 0; c < Columns; ++c)
        {
            engine::GameObject* made = m_CellCopy.Instantiate(minePage->GetGameObject());
            CubeItem* cell = made != nullptr ? made->GetComponent<CubeItem>() : nullptr;
            // The same template would fail for the other cells too, so the build stops at the
            // first miss. Places not reached stay null in cubes.
            if (cell == nullptr)
            {
                engine::Log::Failure("MinePanelView.InitCubes: the cell template has no CubeItem");
                return;
            }
            engine::Transform* trans = made->GetTransform();
            // Clears the placement the copy brought along; the anchored position below then puts
            // it in its slot.
            trans->SetPosition(engine::Vector3::Zero());
            trans->SetRotation(engine::Quaternion::Identity());
            trans->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
            // Columns go right and rows go down: row 2, column 3 lies three steps right of the
            // first cell and two below it.
            if (engine::RectTransform* rect = made->GetRectTransform())
                rect->SetAnchoredPosition({FirstCellX + CellStep * static_cast<float>(c),
                                           FirstCellY - CellStep * static_cast<float>(r)});
            made->SetName("Cube_" + std::to_string(r) + "_" + std::to_string(c));
            made->SetActive(true);
            // x carries the row and y the column, the reverse of the screen axes. Whoever reads a
            // CubeItemInfo must keep to this.
            cell->cubeItemInfo.x = r;
            cell->cubeItemInfo.y = c;
            // The handlers hold this, so their connections are kept for Dispose to cut.
            m_CellConnections.push_back(cell->OnBtnClickEvent.Connect([this](CubeItem::CubeItemInfo info)
                                                                      { OnMineClickEvent.Invoke(info); }));
            m_CellConnections.push_back(cell->SelectedEvent.Connect([this](CubeItem::CubeItemInfo info)
                                                                    { OnMineSelectedEvent.Invoke(info); }));
            cubes[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = cell;
        }
}

void MinePanelView::InitTweener()
{
    const auto spin = [this](engine::Transform* wheel, float turn)
    {
        if (wheel == nullptr) return engine::TweenHandle{};
        // 720 degrees is two full turns and ends at the starting angle. Beyond360 makes the wheel
        // travel the whole way instead of seeing nothing to do.
        engine::TweenHandle tween = engine::DoRotate(wheel, engine::Vector3(0.0f, 0.0f, turn), WheelSeconds,
                                                     engine::RotateMode::Beyond360);
        // Made once and paused, so the wheels stand still until RestartWheels. Without
        // SetAutoKill(false) the tween would be gone after its first run and could not be played
        // again.
        tween.SetEase(engine::Ease::Linear).SetAutoKill(false).SetOwner(this).Pause();
        return tween;
    };
    mLRotateTweener = spin(leftWheel, 720.0f);
    // The opposite sign turns the right wheel against the left one.
    mRRotateTweener = spin(rightWheel, -720.0f);
}

void MinePanelView::RestartWheels()
{
    mLRotateTweener.Restart();
    mRRotateTweener.Restart();
}

void MinePanelView::InitEvents()
{
    // The entries point at the view's own position fields and events, so one set of drag handlers
    // serves all three tools. The hoe has no marker.
    m_DragTools[0] = {hoeBtn, hoeImg, &originalHoePos, &BeginDragHoe, nullptr, {}, {}};
    // The vector is the marker's resting place, where OnEndDrag puts it back.
    m_DragTools[1] = {
        drillBtn, drillImg, &originalDrillPos, &BeginDragDrill, drillMarker, {-1000.0f, -52.0f, 0.0f}, {}};
    m_DragTools[2] = {bombBtn, bombImg, &originalBombPos, &BeginDragBomb, bombMarker, {-1000.0f, 0.0f, 0.0f},
                      {}};
    // Must loop by reference: the handlers keep a reference to the entry in m_DragTools, which
    // lives as long as the view. A loop copy would be gone before the first drag.
    for (DragTool& tool : m_DragTools)
    {
        if (tool.button == nullptr) continue;
        engine::GameObject* source = tool.button->GetGameObject();
        // The relay sits on the button, a child of this view: it goes with the view.
        UIEvent::AddListener(source, engine::EventTriggerType::BeginDrag,
                             [this, &tool](engine::PointerEventData& data) { OnBeginDrag(tool, data); });
        UIEvent::AddListener(source, engine::EventTriggerType::Drag,
                             [this, &tool](engine::PointerEventData& data) { OnDrag(tool, data); });
        UIEvent::AddListener(source, engine::EventTriggerType::EndDrag,
                             [this, &tool](engine::PointerEventData& data) { OnEndDrag(tool, data); });
    }
}

void MinePanelView::FollowPointer(DragTool& tool, const engine::PointerEventData& data) const
{
    if (tool.image == nullptr) return;
    const engine::RectTransform* rect = tool.image->GetGameObject()->GetRectTransform();
    engine::Vector3 world;
    // Turns the screen point into a world point on the image's own plane, using the camera of the
    // press. If that fails, the image stays where it was.
    if (rect != nullptr && engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(
                               rect, data.position, data.PressEventCamera(), world))
        tool.image->SetPosition(world + m_DragOffset);
}

void MinePanelView::OnBeginDrag(DragTool& tool, engine::PointerEventData& data)
{
    if (tool.image != nullptr)
    {
        // A drag that starts while the image is still on its way back keeps the first place,
        // so the image never drifts from its button.
        if (tool.back.IsActive())
            tool.back.Kill();
        else
            *tool.original = tool.image->LocalPosition();
    }
    // Comes after the place is stored, because it moves the image; the other way round, the image
    // would later return to the pointer's position.
    FollowPointer(tool, data);
    tool.begin->Invoke();
}

void MinePanelView::OnDrag(DragTool& tool, engine::PointerEventData& data)
{
    // The image moves before the event, so a listener that reads its position gets the current
    // one.
    FollowPointer(tool, data);
    DragingEvent.Invoke();
}

void MinePanelView::OnEndDrag(DragTool& tool, engine::PointerEventData& data)
{
    if (tool.image != nullptr)
    {
        // The handle is kept so that OnBeginDrag can tell whether the image is still on its way
        // home.
        tool.back = engine::DoLocalMove(tool.image, *tool.original, ReturnSeconds);
        // The highlight goes back to the hoe when the image arrives, not at the release. This
        // changes the highlight only; the panel's choiceType is separate.
        tool.back.SetOwner(this).OnComplete([this] { SelectedBtn(HoeType); });
    }
    // Done before EndDragEvent, so listeners already find the marker at rest and cannot read the
    // drop place from it.
    if (tool.marker != nullptr) tool.marker->SetLocalPosition(tool.markerRest);
    const engine::RectTransform* board =
        minePage != nullptr ? minePage->GetGameObject()->GetRectTransform() : nullptr;
    // Tests the pointer, not the image, which may sit apart from it by m_DragOffset.
    const bool inside = board != nullptr && engine::RectTransformUtility::RectangleContainsScreenPoint(
                                                board, data.position, data.PressEventCamera());
    // The argument means cancel: a release outside the board sends true, and so does a missing
    // board.
    EndDragEvent.Invoke(!inside);
}

// Gives null for a place off the board, such as row -1, and for a cell that was not built, so
// callers must test the result.
CubeItem* MinePanelView::CubeAt(std::int32_t row, std::int32_t column) const
{
    if (row < 0 || column < 0 || static_cast<std::size_t>(row) >= cubes.size()) return nullptr;
    const auto& line = cubes[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < line.size() ? line[static_cast<std::size_t>(column)] : nullptr;
}

std::shared_ptr<engine::Sprite> MinePanelView::ChooseSpecialCube(std::int32_t type,
                                                                 std::int32_t indexOfSpecial) const
{
    const std::vector<std::string>* pieces = nullptr;
    switch (type)
    {
    case 5:
        pieces = &specialThree;
        break;
    case 4:
        pieces = &specialTwo;
        break;
    case 3:
        pieces = &specialOne;
        break;
    default:
        // Other block types have no pieces, so this is a normal answer and is not logged, unlike
        // an index past the end of a list.
        return nullptr;
    }
    if (indexOfSpecial < 0 || static_cast<std::size_t>(indexOfSpecial) >= pieces->size())
    {
        engine::Log::Failure("MinePanelView.ChooseSpecialCube: block type " + std::to_string(type) +
                             " has no piece " + std::to_string(indexOfSpecial) + "; no sprite");
        return nullptr;
    }
    // The index counts from 0: type 4 with index 2 takes the third name in specialTwo.
    return GetSprite((*pieces)[static_cast<std::size_t>(indexOfSpecial)], GameEnum::AtlasType::Icon);
}

// Hands out the pool's skeletons in turn: with three of them the calls give 0, 1, 2, then 0 again.
// One that is still playing can come round again when calls come fast.
engine::SkeletonGraphic* MinePanelView::NextSankai(std::int32_t kind)
{
    std::vector<engine::SkeletonGraphic*>* pool = kind == 1   ? &m_Sankai01s
                                                  : kind == 2 ? &m_Sankai02s
                                                              : nullptr;
    std::size_t* index = kind == 1 ? &m_Sankai01Index : &m_Sankai02Index;
    // Must come before the wrap and the read, since an empty pool has no element 0. It also
    // catches a kind other than 1 or 2.
    if (pool == nullptr || pool->empty()) return nullptr;
    // Each pool wraps at its own length.
    if (*index >= pool->size()) *index = 0;
    return (*pool)[(*index)++];
}

// At most one highlight is on at a time; a type that is none of the three turns them all off.
void MinePanelView::SelectedBtn(std::int32_t type)
{
    if (hoeSelected != nullptr) GameHelper::Show(hoeSelected->GetGameObject(), type == HoeType);
    if (drillSelected != nullptr) GameHelper::Show(drillSelected->GetGameObject(), type == DrillType);
    if (bombSelected != nullptr) GameHelper::Show(bombSelected->GetGameObject(), type == BombType);
}

void MinePanelView::Dispose()
{
    // Cut first, so a cell cannot raise events through the view while it is being taken down.
    m_CellConnections.clear();
    // The wheel tweens do not end by themselves, because auto-kill is off for them.
    mLRotateTweener.Kill();
    mRRotateTweener.Kill();
    moveTweener.Kill();
    // An image still sliding home would otherwise call SelectedBtn on the view when it arrives.
    for (DragTool& tool : m_DragTools)
        tool.back.Kill();
    UIViewBase::Dispose();
}
