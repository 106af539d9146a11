/*
 * Gathers release handles so that one Disabled call undoes many subscriptions.
 */
#include "core/events/UIFEventAutoRelease.h"

#include <utility>

namespace LumoFrameWork
{

void UIFEventAutoRelease::AutoRelease(std::shared_ptr<IRelease> release)
{
    // Null handles are dropped here because Disabled calls Release unchecked.
    if (release) m_Releases.push_back(std::move(release));
}

void UIFEventAutoRelease::Disabled()
{
    for (const auto& release : m_Releases)
        release->Release();
}

} // namespace LumoFrameWork
