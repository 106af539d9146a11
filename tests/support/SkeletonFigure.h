/*
 * Builds a small skeleton from JSON text in memory, so tests can play animations and receive their
 * events without any asset file. FigureData splices the event lists into the text and parses it;
 * MakeFigure puts the result on a game object through a new SkeletonGraphic.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/SkeletonGraphic.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

#include <memory>
#include <string>

namespace testing_support
{

// A small figure: "attack" lasts 0.5 s with a "hit" at 0.2 s, "Idle" 1 s; events hit and Logic;
// bones root and TopAnchor; slots body and weapon.
inline std::shared_ptr<engine::SkeletonData> FigureData(bool withHit = true)
{
    // The declared events and the attack's timeline are switched by the same flag, so the timeline
    // names only declared events. Without the hit, the attack still lasts 0.5 s and raises Logic
    // at 0.3 s.
    const std::string events = withHit ? R"([{"name": "hit"}, {"name": "Logic"}])" : R"([{"name": "Logic"}])";
    const std::string attackEvents = withHit
                                         ? R"([{"name": "hit", "time": 0.2}, {"name": "Logic", "time": 0.3}])"
                                         : R"([{"name": "Logic", "time": 0.3}])";
    const std::string text = R"({
        "name": "Figure",
        "bones": [{"name": "root"}, {"name": "TopAnchor", "parent": "root", "y": 2}],
        "slots": [{"name": "body", "bone": "root", "attachment": "body"},
                  {"name": "weapon", "bone": "root", "attachment": "weapon"}],
        "skins": {"default": {"body": {"body": {"sprite": "part_body"}},
                              "weapon": {"weapon": {"sprite": "part_weapon"}}}},
        "events": )" + events +
                             R"(,
        "animations": [{"name": "attack", "duration": 0.5, "events": )" +
                             attackEvents + R"(},
                       {"name": "Idle", "duration": 1.0}]
    })";
    return engine::SkeletonJson::Read(text, "Figure");
}

// Each call parses its own data, so figures made here do not share a skeleton. The object must not
// be null.
inline engine::SkeletonGraphic* MakeFigure(engine::GameObject* object, bool withHit = true)
{
    auto* graphic = object->AddComponent<engine::SkeletonGraphic>();
    graphic->Initialize(FigureData(withHit));
    return graphic;
}

} // namespace testing_support
