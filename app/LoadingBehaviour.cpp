/*
 * Fills a progress image from a percent, 50 giving half, and on destruction releases its
 * subscription and drops the image.
 */
#include "LoadingBehaviour.h"

#include "engine/ui/Image.h"

void LoadingBehaviour::OnSceneLoading(int, int value)
{
    if (engine::Image* image = m_LoadImage.Get()) image->SetFillAmount(static_cast<float>(value) / 100.0f);
}

void LoadingBehaviour::OnDestroy()
{
    if (onSceneLoadingRelease) onSceneLoadingRelease->Release();
    onSceneLoadingRelease.reset();
    m_LoadImage = {};
}
