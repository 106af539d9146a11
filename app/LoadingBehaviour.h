#pragma once

#include "core/events/IRelease.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <memory>

namespace engine
{
class Image;
}

// A bare progress image; nothing drives it in this build.
class LoadingBehaviour : public engine::Component
{
public:
    engine::Handle<engine::Image> m_LoadImage;

    // index is not used.
    void OnSceneLoading(int index, int value);
    void OnDestroy() override;

    std::shared_ptr<LumoFrameWork::IRelease> onSceneLoadingRelease;
};
