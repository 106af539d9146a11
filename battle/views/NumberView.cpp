#include "battle/views/NumberView.h"

#include "engine/core/Transform.h"
#include "ui/text/MyText.h"

void NumberView::Init() { ViewBase::Init(); }
void NumberView::Init(UIManager* manager) { uiMgr = manager; }
engine::Vector3 NumberView::Position() const { return ViewBase::Position(); }
void NumberView::SetPosition(engine::Vector3 position) { ViewBase::SetPosition(position); }
void NumberView::SetOrderInLayer(int) {}
int NumberView::OrderInLayer() const { return 0; }
void NumberView::SetSortingLayer(GameEnum::SortingLayer) {}
void NumberView::Show(const std::string&, engine::Vector3, int, engine::Color, int) {}
void NumberView::SetParent(engine::Transform*) {}
engine::RectTransform* NumberView::rectTransform() const { return nullptr; }
void NumberView::TakeParts() {}
