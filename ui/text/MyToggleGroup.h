#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/ui/ToggleGroup.h"

#include <cstdint>
#include <vector>

class MyToggle;
class PageView;

// Tabs of which one is on. A tap on a tab, or a swipe of the paged view the group may drive,
// raises OnToggleOnNotify once with the tab that is now on; a repeated report of the current
// page raises nothing.
class MyToggleGroup : public engine::ToggleGroup
{
public:
    engine::Signal<MyToggleGroup, MyToggle*> OnToggleOnNotify;
    // The group's active tabs when it was created.
    std::vector<MyToggle*> toggles;
    // Template setting, optional.
    PageView* pageView = nullptr;
    // The index of the tab turned on; -1 before any.
    std::int32_t curToggleIndex = -1;

    void Awake() override;
    void OnDestroy() override;

    void PageTo(std::int32_t index);
    // Turns on the tab of index without a page view.
    void NotPageViewInitDefaltTogge(std::int32_t index);
    // Routes a tab's changes to the group; page changes do not turn it on.
    void AddMyToggle(MyToggle* toggle);

    void OnToggleClick(MyToggle* toggle, bool isOn);
    void OnPageViewIndexChange(std::int32_t index);

    static void Register();

private:
    void Route(MyToggle* toggle);

    engine::Handle<PageView> m_PageView;
    // Our entry in the page view's index notification.
    engine::Connection m_PageIndexChanged;
};
