#pragma once

#include "core/GameEnum.h"
#include "engine/core/Connection.h"
#include "ui/panels/CenterScaleOpenPanel.h"

#include <vector>

class BookItem;
class IllustratedBookMgr;
class IllustratedBookPanelView;

// The illustrated book: the entries of one kind at a time with their combinations, each raised
// on its level-up button. Every open starts on the equipment kind at the top of the list.
//
// The book's manager is required: without it Init logs the miss, nothing is wired and each open
// closes the screen again. The guide is optional.
class IllustratedBookPanel : public CenterScaleOpenPanel
{
public:
    explicit IllustratedBookPanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    void InjectMembers(Injection::Injector& injector) override;
    void Init() override;
    void InitFinish() override;
    // Shows the equipment kind; a parameter that is not this screen's closes it again.
    void OpenFinish(Param param) override;
    void Dispose() override;

    IllustratedBookPanelView* TypedView() const;
    void SwitchPanelData(GameEnum::IllustratedBookType type);
    // The tutorial may point at the first entry: registers the first guide target of row 0.
    void OnItemInitFinish(const std::vector<BookItem*>& rows);

    IllustratedBookMgr* illustratedBookMgr = nullptr;

private:
    // Set by Init once the view and the book's manager are there.
    bool m_Started = false;
    // Every handler of the panel's life, cleared in one call.
    std::vector<engine::Connection> m_Connections;
};
