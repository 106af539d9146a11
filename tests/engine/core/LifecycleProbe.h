/*
 * Turns the engine's callbacks into an ordered trace that a test can compare with a list of
 * strings. Each callback goes through Record, which writes the event first and runs the hook
 * second, so the event is there even when the hook throws. The recorder is held by reference and
 * must outlive the probe, its OnDestroy included.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "support/EventRecorder.h"

#include <functional>
#include <string>
#include <utility>

namespace engine_tests
{

// A component that records each lifecycle call as "phase:label" and can run a hook in any.
class LifecycleProbe : public engine::Component
{
public:
    using Hook = std::function<void(LifecycleProbe&)>;

    LifecycleProbe(testing_support::EventRecorder& recorder, std::string label)
        : m_Recorder(recorder), m_Label(std::move(label))
    {
    }

    void Awake() override { Record("awake", onAwake); }
    void OnEnable() override { Record("enable", onEnable); }
    void Start() override { Record("start", onStart); }
    void Update() override { Record("update", onUpdate); }
    void LateUpdate() override { Record("late", onLateUpdate); }
    void FixedUpdate() override { Record("fixed", onFixedUpdate); }
    void OnDisable() override { Record("disable", onDisable); }
    void OnDestroy() override { Record("destroy", onDestroy); }

    const std::string& Label() const { return m_Label; }
    testing_support::EventRecorder& Recorder() { return m_Recorder; }

    // An empty hook is skipped. To catch Awake, set onAwake while the object is inactive or a
    // BuildScope is open; otherwise AddComponent has already run it.
    Hook onAwake, onEnable, onStart, onUpdate, onLateUpdate, onFixedUpdate, onDisable, onDestroy;

private:
    void Record(const char* phase, const Hook& hook)
    {
        m_Recorder.Record(phase, m_Label);
        // A copy, so a hook may replace or clear itself.
        if (Hook call = hook) call(*this);
    }

    testing_support::EventRecorder& m_Recorder;
    std::string m_Label;
};

} // namespace engine_tests
