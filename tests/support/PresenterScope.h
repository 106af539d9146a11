#pragma once

#include "engine/graphics/DrawList.h"

namespace testing_support
{

// Counts as a presenter of the draw list while it lives, as the window backend does: the UI
// pass then builds the list in every frame instead of leaving it to its first reader (tests of
// the pass's own frame-by-frame work).
class PresenterScope
{
public:
    PresenterScope() { engine::DrawList::AddPresenter(); }
    ~PresenterScope() { engine::DrawList::RemovePresenter(); }
    PresenterScope(const PresenterScope&) = delete;
    PresenterScope& operator=(const PresenterScope&) = delete;
};

} // namespace testing_support
