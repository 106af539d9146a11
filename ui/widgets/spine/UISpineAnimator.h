#pragma once

#include "core/GameEnum.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "ui/widgets/spine/SpineDressUpData.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Bone;
class Event;
class EventData;
class GameObject;
class Material;
class SkeletonGraphic;
class Skin;
class Texture2D;
class TrackEntry;
} // namespace engine

// What the UI skeletal items and panels share: plays animations on one UI skeletal graphic,
// forwards the requested animation events, and dresses the skeleton up. Its owner forwards the
// ISpineAnim operations to it.
class UISpineAnimator
{
public:
    UISpineAnimator() = default;
    ~UISpineAnimator();
    UISpineAnimator(const UISpineAnimator&) = delete;
    UISpineAnimator& operator=(const UISpineAnimator&) = delete;

    // The graphic on the object, else on its first child; logged (naming `owner`) when neither.
    static engine::SkeletonGraphic* FindGraphic(engine::GameObject* object, const std::string& owner);

    void SetGraphic(engine::SkeletonGraphic* graphic);
    engine::SkeletonGraphic* Graphic() const { return m_Graphic.Get(); }

    const std::vector<const engine::EventData*>& SpineEventDatas() const { return m_SpineEventDatas; }
    engine::Signal<UISpineAnimator, GameEnum::SpineEvent>& SpineEventCallBack()
    {
        return m_SpineEventCallBack;
    }
    void SetSpineEventCallBack(engine::Action<GameEnum::SpineEvent> callBack);

    void InitSpine(bool keepIdle);
    void PlayAnim(GameEnum::SpineAnimState state, int loop, float speed, engine::Action<> finish,
                  engine::Action<GameEnum::SpineEvent> eventCallBack,
                  const std::vector<GameEnum::SpineEvent>& spineEventNames);
    void OnTriggerEvent(engine::TrackEntry* trackEntry, const engine::Event& e);
    void DressUp(const std::vector<SpineDressUpData>& datas);
    engine::Bone* GetBone(GameEnum::SpineBoneName name) const;

    std::shared_ptr<engine::Skin> newSkin;
    std::shared_ptr<engine::Skin> collectedSkin;
    // The graphic's material, taken by InitSpine: the source of remapped attachments (none: the
    // default one).
    std::shared_ptr<engine::Material> spineMat;
    // Products of the last repack, replaced by the next.
    std::shared_ptr<engine::Material> runtimeMaterial;
    std::shared_ptr<engine::Texture2D> runtimeAtlas;

private:
    void RegisterEvents(const engine::Action<GameEnum::SpineEvent>& callBack);
    void UnregisterEvents();
    void RefreshAttachments() const;
    std::string ObjectName() const;

    engine::Handle<engine::SkeletonGraphic> m_Graphic;
    std::vector<const engine::EventData*> m_SpineEventDatas;
    engine::Signal<UISpineAnimator, GameEnum::SpineEvent> m_SpineEventCallBack;
    // Our entry in the graphic's animation events, while events are registered.
    engine::Connection m_TriggerEvent;
};
