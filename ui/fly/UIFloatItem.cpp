/*
 * Moves one icon along its arc, frame by frame. FloatTo stores the flight and puts the icon at its
 * start; Update then advances it until the time is up and runs the stored finish.
 */
#include "ui/fly/UIFloatItem.h"

#include "core/ActionExtentions.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void UIFloatItem::FloatTo(engine::Vector3 startPos, engine::Vector3 endPos, float duration,
                          engine::Action<> finish, float offsetHigh, float delayTime)
{
    finishEvent = std::move(finish);
    floating = true;
    dur = duration;
    projectilePath.UpdatePos(startPos, endPos);
    projectilePath.heightAddMax = offsetHigh;
    GetTransform()->SetPosition(startPos);
    delay = delayTime;
    curDur = 0.0f;
}

void UIFloatItem::Update()
{
    if (!floating) return;
    const float step = engine::Time::DeltaTime();
    // The frame that uses up the delay does not move the icon, and its surplus is dropped: with
    // 0.05 left and a step of 0.1, the flight starts on the next frame from curDur 0.
    if (delay > 0.0f)
    {
        delay -= step;
        return;
    }
    curDur += step;
    // A flight of no length lands at once, at its end.
    const float ratio = dur > 0.0f ? curDur / dur : 1.0f;
    GetTransform()->SetPosition(projectilePath.GetPos(ratio));
    if (curDur < dur) return;
    curDur = 0.0f;
    floating = false;
    // Cleared first: the finish may send this icon on its next flight.
    engine::Action<> finish = std::move(finishEvent);
    finishEvent = {};
    ActionExtentions::SafeInvoke(finish);
}

void UIFloatItem::Register()
{
    engine::ComponentRegistry::Register<UIFloatItem>("UIFloatItem");
}
