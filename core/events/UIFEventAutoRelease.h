#pragma once

#include "core/events/IRelease.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace LumoFrameWork
{

// Collects release handles and releases them all at once.
class UIFEventAutoRelease : public engine::Component
{
public:
    void AutoRelease(std::shared_ptr<IRelease> release);
    // Releases every collected handle, in order; the list is kept, so a second call is harmless.
    virtual void Disabled();
    std::size_t Count() const { return m_Releases.size(); }

private:
    std::vector<std::shared_ptr<IRelease>> m_Releases;
};

} // namespace LumoFrameWork
