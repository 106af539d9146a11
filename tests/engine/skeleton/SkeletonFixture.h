/*
 * Supplies the skeleton that the animation and component tests share, as JSON text and as loaded
 * data. The tests expect exact frame numbers, positions and payloads worked out from this text, so
 * a changed duration, key time or bone offset changes their results.
 */
#pragma once

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

#include <memory>

namespace skeleton_test
{

// A small hero: an "attack" of 1 s with "hit" at 0.4 s, a looping "stand", a "move" whose
// "damageBone" sweeps from x 0 to 10 in 1 s, and a "gold" skin.
inline const char* HeroJson()
{
    // The gaps in the text matter too: the first "hit" of "Effect" sets no values and so shows the
    // definition's, and "gold" redefines nothing but the sword.
    return R"({
  "name": "Hero/1001",
  "width": 1.5, "height": 2.5,
  "bones": [
    { "name": "root" },
    { "name": "body", "parent": "root", "x": 0.5, "y": 1 },
    { "name": "BloodAnchor", "parent": "body", "x": 0, "y": 1.2 },
    { "name": "damageBone", "parent": "root", "x": 1, "y": 0 }
  ],
  "slots": [
    { "name": "body", "bone": "body", "attachment": "body" },
    { "name": "weapon", "bone": "body", "attachment": "sword" },
    { "name": "fx", "bone": "damageBone" }
  ],
  "skins": {
    "default": {
      "body": { "body": { "sprite": "hero_body", "width": 1.2, "height": 1.8 } },
      "weapon": { "sword": { "sprite": "hero_sword", "width": 0.4, "height": 1.0, "x": 0.2 } }
    },
    "gold": {
      "weapon": { "sword": { "sprite": "hero_sword_gold", "width": 0.5, "height": 1.1 } }
    }
  },
  "events": [
    { "name": "hit", "int": 7, "float": 1.5, "string": "slash" },
    { "name": "Show" }
  ],
  "animations": [
    { "name": "attack", "duration": 1.0, "events": [ { "name": "hit", "time": 0.4 } ] },
    { "name": "stand", "duration": 0.5, "events": [ { "name": "Show", "time": 0, "int": 3 } ] },
    { "name": "move", "duration": 1.0,
      "bones": [ { "bone": "damageBone", "keys": [ { "time": 0, "x": 0, "y": 0 }, { "time": 1, "x": 10, "y": -2 } ] } ] },
    { "name": "Effect", "duration": 2.0,
      "events": [ { "name": "hit", "time": 0.5 }, { "name": "hit", "time": 1.5, "int": 9, "string": "second" } ] }
  ]
})";
}

// Parses the text anew, so two calls give separate data objects with equal contents; the test that
// refuses a foreign animation depends on this.
inline std::shared_ptr<engine::SkeletonData> LoadHero()
{
    return engine::SkeletonJson::Read(HeroJson(), "test:hero");
}

} // namespace skeleton_test
