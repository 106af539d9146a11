/*
 * Builds and binds the rows of a list that mixes two row kinds, chosen by the CachedType of the
 * model. A new row gets a template, a holder and, for titles, a click handler. A bound row goes
 * with its model to the listeners of OnUpdateCellViewsHolderNotify; the holders' own update
 * methods are empty, so the content is left to those listeners. Taps travel back from the button
 * to its row, and from there to the model at the row's current index.
 */
#include "ui/widgets/lists/RelicGridAdapter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/cells/RelicItem.h"

#include <cxxabi.h>

#include <cstdlib>

namespace RelicGridAdapter
{
namespace
{
// Gives a readable type name for the log, falling back to the raw name when demangling fails.
std::string TypeName(std::type_index type)
{
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // The text is copied into the string before the buffer is released. __cxa_demangle allocates
    // that buffer with malloc, so the caller has to free it, and free accepts a null pointer after
    // a failure.
    std::string name = status == 0 && readable != nullptr ? readable : type.name();
    std::free(readable);
    return name;
}
} // namespace

void BaseVH::CollectViews()
{
    engine::ListViewsHolder::CollectViews();
    ClickBtn = Find<UIButton>("Views/ClickBtn");
}

void RelicTitleVH::CollectViews()
{
    BaseVH::CollectViews();
    Icon = Find<engine::Image>("Views/Icon");
    TitleName = Find<MyText>("Views/NameTxt");
    arrow = Find<engine::Transform>("Views/Arrow");
}

bool RelicTitleVH::CanPresentModelType(std::type_index modelType) const
{
    return modelType == typeid(RelicTitleModel);
}

void RelicTitleVH::UpdateViews(const std::shared_ptr<RelicBaseModel>& model)
{
    UpdateTitleOnly(model);
}

void RelicTitleVH::UpdateTitleOnly(const std::shared_ptr<RelicBaseModel>&) {}

void RelicTitleVH::SetData(bool expend, const std::string& name, std::shared_ptr<engine::Sprite> icon)
{
    if (arrow != nullptr) arrow->SetLocalEulerAngles({0.0f, 0.0f, expend ? 90.0f : -90.0f});
    if (TitleName != nullptr) TitleName->SetText(name);
    // A group without an icon (the trait book's) shows none rather than a blank square.
    if (Icon != nullptr)
    {
        // The test has to come before the next line, which moves icon away; after the move it
        // would be null and the image would be hidden even for a group that has one.
        Icon->GetGameObject()->SetActive(icon != nullptr);
        Icon->SetSprite(std::move(icon));
    }
}

void RelicTitleItemVH::CollectViews()
{
    BaseVH::CollectViews();
    DesIcon = Find<engine::Image>("Views/DesIcon");
    NameTxt = Find<MyText>("Views/NameTxt");
    DesTxt = Find<MyText>("Views/DesTxt");
    // The leading :: is needed because the member RelicItem hides the class of the same name
    // inside this holder.
    RelicItem = Find<::RelicItem>("Views/RelicItem");
}

bool RelicTitleItemVH::CanPresentModelType(std::type_index modelType) const
{
    return modelType == typeid(RelicItemModel);
}

void RelicTitleItemVH::UpdateViews(const std::shared_ptr<RelicBaseModel>& model)
{
    UpdateTitleOnly(model);
}

void RelicTitleItemVH::UpdateTitleOnly(const std::shared_ptr<RelicBaseModel>&) {}

void RelicGridAdapter::Start()
{
    // Made before the base start runs, so ModelAt already has a list to read if that start asks
    // about rows.
    CreateData();
    ListAdapter::Start();
}

void RelicGridAdapter::ChangeItemsCount(ItemCountChangeMode changeMode, int itemsCount,
                                        int indexIfInsertingOrRemoving, bool contentPanelEndEdgeStationary,
                                        bool keepVelocity)
{
    ListAdapter::ChangeItemsCount(changeMode, itemsCount, indexIfInsertingOrRemoving,
                                  contentPanelEndEdgeStationary, keepVelocity);
}

int RelicGridAdapter::TemplateIndexFor(int itemIndex) const
{
    const ModelPtr model = ModelAt(itemIndex);
    // This test has to agree with CreateViewsHolder, which picks the template by the same type. An
    // index without a model falls to the title template.
    return model != nullptr && model->CachedType == typeid(RelicItemModel) ? Prefab02 : Prefab01;
}

std::unique_ptr<engine::ListViewsHolder> RelicGridAdapter::CreateViewsHolder(int itemIndex)
{
    const ModelPtr model = ModelAt(itemIndex);
    if (model == nullptr)
    {
        engine::Log::Error(DebugName() + ": no model at " + std::to_string(itemIndex) + " to make a row for");
        return nullptr;
    }
    if (model->CachedType == typeid(RelicTitleModel))
    {
        engine::GameObject* root = InstantiateTemplate(Prefab01);
        if (root == nullptr) return nullptr;
        auto holder = std::make_unique<RelicTitleVH>();
        AttachRoot(*holder, root, Prefab01);
        // Subscribed once, when the row is made, and not at each bind, so a reused row does not
        // report the same tap several times. Item rows get no handler here.
        if (holder->ClickBtn != nullptr)
            holder->ClickBtn->OnClickNotify.Add(
                engine::Action<UIButton*>(this, &RelicGridAdapter::OnItemClick));
        return holder;
    }
    if (model->CachedType == typeid(RelicItemModel))
    {
        engine::GameObject* root = InstantiateTemplate(Prefab02);
        if (root == nullptr) return nullptr;
        auto holder = std::make_unique<RelicTitleItemVH>();
        AttachRoot(*holder, root, Prefab02);
        return holder;
    }
    // Reached when a model carries a type other than the two handled above.
    engine::Log::Error("Unrecognized model type: " + TypeName(model->CachedType));
    return nullptr;
}

void RelicGridAdapter::UpdateViewsHolder(engine::ListViewsHolder& holder)
{
    ListAdapter::UpdateViewsHolder(holder);
    auto* row = dynamic_cast<BaseVH*>(&holder);
    if (row == nullptr) return;
    const ModelPtr model = ModelAt(holder.ItemIndex());
    row->UpdateViews(model);
    // Rows of the two kinds differ in height: measure again without moving the end edge.
    ScheduleComputeVisibilityTwinPass(true);
    // Listeners run last, after the row's own update, and get a null model when the slot is empty.
    OnUpdateCellViewsHolderNotify.Invoke(model, row);
}

void RelicGridAdapter::OnItemIndexChangedDueInsertOrRemove(engine::ListViewsHolder& holder, int oldIndex,
                                                           bool wasInsert, int removeOrInsertIndex)
{
    ListAdapter::OnItemIndexChangedDueInsertOrRemove(holder, oldIndex, wasInsert, removeOrInsertIndex);
    // An insert or removal elsewhere shifts the row's index but not its model, so the lighter
    // update is used and the bind listeners are not called.
    if (auto* row = dynamic_cast<BaseVH*>(&holder)) row->UpdateTitleOnly(ModelAt(holder.ItemIndex()));
    ScheduleComputeVisibilityTwinPass(true);
}

bool RelicGridAdapter::IsRecyclable(const engine::ListViewsHolder& holder,
                                    int indexOfItemThatWillBecomeVisible, float) const
{
    const auto* row = dynamic_cast<const BaseVH*>(&holder);
    const ModelPtr model = ModelAt(indexOfItemThatWillBecomeVisible);
    // A title row cannot stand in for an item row, since their templates and views differ. An
    // empty slot matches no row, so none is reused for it.
    return row != nullptr && model != nullptr && row->CanPresentModelType(model->CachedType);
}

void RelicGridAdapter::OnItemClick(UIButton* btn)
{
    if (btn == nullptr) return;
    for (engine::ListViewsHolder* shown : VisibleHolders())
    {
        auto* row = dynamic_cast<BaseVH*>(shown);
        if (row == nullptr || row->ClickBtn != btn) continue;
        // The index is read at the moment of the tap, because inserts, removals and reuse change
        // which model a row stands for.
        OnItemClickNotify.Invoke(ModelAt(row->ItemIndex()));
        return;
    }
}

} // namespace RelicGridAdapter
