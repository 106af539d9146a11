/*
 * Runs the overlay from ShowBlockEvent: OnShowBlock resets the progress, switches the objects and
 * starts UpdateProgress, which fills the bar in timed steps and finally hides the overlay through
 * OnShowBlock(false).
 */
#include "ui/widgets/buttons/Block.h"

#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "ui/widgets/small/ProgressCursor.h"

void Block::Awake()
{
    // Connected before the logo checks, so an overlay without a logo or with too few sprites still
    // answers the event.
    showBlockEvent =
        LumoFrameWork::EventManager::ShowBlockEvent.Connect(engine::Action<bool>(this, &Block::OnShowBlock));
    if (logo == nullptr) return;
    if (sprites.size() < 2)
    {
        engine::Log::Error("Block: " + DebugName() + " needs two sprites for its logo, has " +
                           std::to_string(sprites.size()));
        return;
    }
    logo->SetSprite(sprites[1]);
}

void Block::Start()
{
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void Block::OnDestroy()
{
    showBlockEvent.Disconnect();
}

void Block::OnShowBlock(bool show)
{
    curP = 0.0f;
    GetGameObject()->SetActive(show);
    if (Cursor != nullptr)
        if (engine::Transform* parent = Cursor->GetTransform()->Parent())
            parent->GetGameObject()->SetActive(show);
    if (progressBg != nullptr)
    {
        progressBg->SetFillAmount(0.0f);
        if (Cursor != nullptr) Cursor->UpdatePos(0.0f);
    }
    // One filling at a time, also when shown twice in a row.
    StopRoutine(m_Progress);
    if (show) m_Progress = StartRoutine(UpdateProgress());
}

void Block::SetProgress(float ratio)
{
    if (progressBg != nullptr) progressBg->SetFillAmount(ratio);
    if (Cursor != nullptr) Cursor->UpdatePos(ratio);
}

engine::Routine Block::UpdateProgress()
{
    if (Cursor != nullptr) Cursor->UpdatePos(0.0f);
    while (true)
    {
        co_await engine::WaitForSeconds{0.01f};
        // Tested before the step is added, so the last ratio can pass 1: with total 0.5, curP may
        // reach about 0.51, a ratio of 1.02.
        if (curP > total) break;
        curP += 0.01f;
        // With total 0.5, a curP of 0.25 gives a half-filled bar.
        SetProgress(total > 0.0f ? curP / total : 1.0f);
    }
    OnShowBlock(false);
    if (Cursor != nullptr) Cursor->UpdatePos(0.0f);
}
