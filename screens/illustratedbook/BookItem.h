#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "ui/panels/TemplateCopy.h"

#include <memory>
#include <vector>

namespace engine
{
class GameObject;
class Sprite;
} // namespace engine

class IllustratedBookInfo;
class IllustratedItem;
class MyText;
class RedPointItem;
class UIButton;
class UIViewBase;

// One entry row of the illustrated book: name and level, the attribute bonus, owned or not
// marks, the combination's items and the level-up button (green with its effect while the entry
// can level, ImgGray otherwise). Rows and cells are made on demand and reused.
class BookItem : public engine::Component
{
public:
    static constexpr const char* ItemPath = "Node_ItemList/IllustratedItem";

    // Template references and settings.
    UIButton* LvUpBtn = nullptr;
    MyText* NameLvText = nullptr;
    MyText* AttrAddText = nullptr;
    engine::GameObject* ImgHas = nullptr;
    engine::GameObject* ImgNo = nullptr;
    engine::GameObject* SpineLvUp = nullptr;
    std::shared_ptr<engine::Sprite> ImgGray;
    RedPointItem* redPoint = nullptr;
    // The combination cell the row's cells are copied from.
    IllustratedItem* Item = nullptr;
    // The level-up button's own sprite, taken when the row is made.
    std::shared_ptr<engine::Sprite> ImgGreen;

    void Awake() override;
    void ShowInfo(IllustratedBookInfo* info, UIViewBase* viewBase);
    void RefreshInfos();
    void OnBtnLvUpClick();

    IllustratedBookInfo* Info() const { return m_Info; }
    // The cells made so far (shown or hidden).
    const std::vector<IllustratedItem*>& Cells() const { return m_ItemList; }

    static void Register();

private:
    void FindParts();
    void SetCombinationData();

    bool m_Found = false;
    IllustratedBookInfo* m_Info = nullptr;
    std::vector<IllustratedItem*> m_ItemList;
    engine::Handle<UIViewBase> m_ViewBase;
    TemplateCopy m_ItemCopy;
};
