/*
 * Drives one UI skeletal graphic. SetGraphic comes first, then InitSpine, which takes the material
 * and may start Idle; PlayAnim can follow as often as wanted. Each PlayAnim on a valid graphic
 * ends the previous event connection, looks the requested events up in the skeleton data and
 * connects OnTriggerEvent, which passes on just the events in that list. DressUp works apart from
 * this: it gathers replacement attachments in one skin, merges them over the default skin and
 * gives the skeleton a repacked result.
 */
#include "ui/widgets/spine/UISpineAnimator.h"

#include "core/ActionExtentions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/Sprite.h"
#include "engine/render/SkeletonGraphic.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Skin.h"

// The graphic may outlive its animator: the connection ends our entry in its events.
UISpineAnimator::~UISpineAnimator() = default;

// A null object gives nullptr without a log. Of the children only the first is tried, so a graphic
// on the second child or deeper is not found.
engine::SkeletonGraphic* UISpineAnimator::FindGraphic(engine::GameObject* object, const std::string& owner)
{
    if (object == nullptr) return nullptr;
    engine::SkeletonGraphic* graphic = object->GetComponent<engine::SkeletonGraphic>();
    if (graphic == nullptr && object->ChildCount() > 0)
        graphic = object->GetChild(0)->GetComponent<engine::SkeletonGraphic>();
    if (graphic == nullptr)
        engine::Log::Error(owner + ": the UI skeletal graphic of '" + object->Path() +
                           "' failed to initialise");
    return graphic;
}

void UISpineAnimator::SetGraphic(engine::SkeletonGraphic* graphic)
{
    // Must run before the handle changes, since it clears the tracks and pose of the old graphic.
    UnregisterEvents();
    m_Graphic = graphic;
    // UnregisterEvents returns early when the old graphic is gone or not valid, so the connection
    // is ended here in any case.
    m_TriggerEvent.Disconnect();
}

// Replaces every callback, including the one given to PlayAnim. It lasts until the next PlayAnim
// on a valid graphic, which clears the signal, and it hears only events that were requested there.
void UISpineAnimator::SetSpineEventCallBack(engine::Action<GameEnum::SpineEvent> callBack)
{
    m_SpineEventCallBack.Clear();
    if (callBack) m_SpineEventCallBack.Add(std::move(callBack));
}

std::string UISpineAnimator::ObjectName() const
{
    const engine::SkeletonGraphic* graphic = m_Graphic.Get();
    return graphic != nullptr ? graphic->GetGameObject()->Name() : std::string("(none)");
}

void UISpineAnimator::InitSpine(bool keepIdle)
{
    m_SpineEventDatas.clear();
    // The 1 means looping, not one pass; no events are requested.
    if (keepIdle) PlayAnim(GameEnum::SpineAnimState::Idle, 1, 1.0f, {}, {}, {});
    const engine::SkeletonGraphic* graphic = m_Graphic.Get();
    spineMat = graphic != nullptr ? graphic->GetMaterial() : nullptr;
}

void UISpineAnimator::RegisterEvents(const engine::Action<GameEnum::SpineEvent>& callBack)
{
    // With no event requested the callback has nothing to hear.
    if (m_SpineEventDatas.empty()) return;
    engine::SkeletonGraphic* graphic = m_Graphic.Get();
    if (graphic == nullptr || graphic->GetAnimationState() == nullptr) return;
    m_TriggerEvent = graphic->GetAnimationState()->OnEvent.Connect(
        engine::Action<engine::TrackEntry*, const engine::Event&>(this, &UISpineAnimator::OnTriggerEvent));
    if (callBack) m_SpineEventCallBack.Add(callBack);
}

// Does more than end the events: it also stops the running animation and returns the skeleton to
// its setup pose.
void UISpineAnimator::UnregisterEvents()
{
    engine::SkeletonGraphic* graphic = m_Graphic.Get();
    if (graphic == nullptr || !graphic->IsValid()) return;
    engine::AnimationState* state = graphic->GetAnimationState();
    state->ClearTracks();
    graphic->GetSkeleton()->SetToSetupPose();
    m_SpineEventCallBack.Clear();
    m_TriggerEvent.Disconnect();
}

// When the graphic or the animation is missing, finish is not called.
void UISpineAnimator::PlayAnim(GameEnum::SpineAnimState state, int loop, float speed, engine::Action<> finish,
                               engine::Action<GameEnum::SpineEvent> eventCallBack,
                               const std::vector<GameEnum::SpineEvent>& spineEventNames)
{
    UnregisterEvents();
    m_SpineEventDatas.clear();
    engine::SkeletonGraphic* graphic = m_Graphic.Get();
    // A missing graphic was logged when it was sought.
    if (graphic == nullptr || !graphic->IsValid()) return;
    const engine::SkeletonData& data = *graphic->GetSkeletonData();
    for (const GameEnum::SpineEvent name : spineEventNames)
    {
        // The pointer found here is what OnTriggerEvent compares with, so it must come from this
        // graphic's skeleton data. A name given twice is stored twice, and its event is then
        // forwarded twice.
        if (const engine::EventData* found = data.FindEvent(GameEnum::ToString(name)))
            m_SpineEventDatas.push_back(found);
        else
            engine::Log::Error(ObjectName() +
                               " 找不到spine中的event:" + std::string(GameEnum::ToString(name)));
    }
    // Comes after the list is filled, because RegisterEvents connects nothing while it is empty.
    RegisterEvents(eventCallBack);

    graphic->GetSkeleton()->SetToSetupPose();
    engine::AnimationState* animationState = graphic->GetAnimationState();
    animationState->SetTimeScale(speed);
    // loop is only a switch: 0 and -1 play once, while 3 repeats without end, not three times.
    const engine::TrackEntryResult entry =
        animationState->SetAnimation(0, GameEnum::ToString(state), loop > 0);
    // An animation the skeleton does not have is dropped silently, like every failure here.
    if (!entry) return;
    // The handler hangs on this track entry, not on the whole state, so it belongs to this play
    // alone.
    if (loop <= 0 && finish)
        entry->OnComplete.Add([finish](engine::TrackEntry*) { ActionExtentions::SafeInvoke(finish); });
    entry->SetTrackTime(0.0f);
}

void UISpineAnimator::OnTriggerEvent(engine::TrackEntry* /*trackEntry*/, const engine::Event& e)
{
    for (const engine::EventData* wanted : m_SpineEventDatas)
    {
        // Compares addresses, not names: an event with the same name from other skeleton data does
        // not match.
        if (wanted != &e.Data()) continue;
        GameEnum::SpineEvent value = GameEnum::SpineEvent::None;
        // The list holds skeleton events, so the name is turned back into the enum that the
        // callbacks take.
        if (!GameEnum::TryParse(wanted->Name(), value))
        {
            engine::Log::Error(ObjectName() + ": animation event '" + wanted->Name() +
                               "' is not a SpineEvent");
            continue;
        }
        m_SpineEventCallBack.Invoke(value);
    }
}

// After a skin change the slots still hold their old attachments. Resetting the slots takes them
// from the new skin, and applying the animation state puts the current animation's slot changes
// back on top. The graphic is not checked here; DressUp has done that.
void UISpineAnimator::RefreshAttachments() const
{
    engine::SkeletonGraphic* graphic = m_Graphic.Get();
    graphic->GetSkeleton()->SetSlotsToSetupPose();
    graphic->GetAnimationState()->Apply(*graphic->GetSkeleton());
}

void UISpineAnimator::DressUp(const std::vector<SpineDressUpData>& datas)
{
    engine::SkeletonGraphic* graphic = m_Graphic.Get();
    if (graphic == nullptr || !graphic->IsValid()) return;
    engine::Skeleton& skeleton = *graphic->GetSkeleton();
    // Kept between calls, so replacements add up: dressing a hat after a coat leaves the coat on,
    // and a second hat replaces the first.
    if (!newSkin) newSkin = std::make_shared<engine::Skin>("newSkin");
    const std::shared_ptr<const engine::Skin> defaultSkin = graphic->GetSkeletonData()->DefaultSkin();

    for (const SpineDressUpData& entry : datas)
    {
        // ToName serves as both slot name and attachment name; an entry that matches no slot, or
        // no attachment of the default skin, is skipped without a log.
        const int slotIndex = skeleton.FindSlotIndex(entry.ToName);
        if (slotIndex < 0) continue;
        const std::shared_ptr<const engine::Attachment> original =
            defaultSkin->GetAttachment(slotIndex, entry.ToName);
        if (!original) continue;
        if (!entry.Sprite)
        {
            engine::Log::Error(ObjectName() + ": dress-up entry '" + entry.ToName + "' has no picture");
            continue;
        }
        // The replacement is a clone of the original attachment, so the default skin itself stays
        // unchanged and can be merged afresh below.
        newSkin->SetAttachment(slotIndex, entry.ToName, original->GetRemappedClone(entry.Sprite->Name()));
    }
    skeleton.SetSkin(newSkin);
    RefreshAttachments();

    // One skin holding everything, so the dressed figure draws in one batch.
    if (!collectedSkin) collectedSkin = std::make_shared<engine::Skin>("Collected skin");
    collectedSkin->Clear();
    // The order matters: the default skin goes in first, so that attachments of newSkin override
    // those with the same slot and name.
    collectedSkin->AddSkin(*defaultSkin);
    collectedSkin->AddSkin(*newSkin);
    runtimeMaterial.reset();
    runtimeAtlas.reset();
    std::shared_ptr<engine::Skin> repacked = collectedSkin->GetRepackedSkin("Repacked skin");
    // The skeleton gets the repacked skin, so the collected one is emptied and only the object is
    // reused by the next call.
    collectedSkin->Clear();
    skeleton.SetSkin(std::move(repacked));
    RefreshAttachments();
}

engine::Bone* UISpineAnimator::GetBone(GameEnum::SpineBoneName name) const
{
    engine::SkeletonGraphic* graphic = m_Graphic.Get();
    if (graphic == nullptr || !graphic->IsValid()) return nullptr;
    return graphic->GetSkeleton()->FindBone(GameEnum::ToString(name));
}
