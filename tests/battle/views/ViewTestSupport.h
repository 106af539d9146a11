#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "support/HeadlessApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace view_test
{

// An effect skeleton: "Effect" 0.5 s with a "hit" at 0.2 s, "appear" 0.3 s, "attack" 0.4 s,
// "stand" 1 s; bones root, TopAnchor (y 2) and damageBone (x 1, y 0.5).
inline std::shared_ptr<engine::SkeletonData> EffectData()
{
    return engine::SkeletonJson::Read(R"({
        "name": "Effect",
        "bones": [{"name": "root"}, {"name": "TopAnchor", "parent": "root", "y": 2},
                  {"name": "damageBone", "parent": "root", "x": 1, "y": 0.5}],
        "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
        "skins": {"default": {"body": {"body": {"sprite": "part_body", "width": 1, "height": 2}}}},
        "events": [{"name": "hit"}],
        "animations": [{"name": "Effect", "duration": 0.5, "events": [{"name": "hit", "time": 0.2}]},
                       {"name": "appear", "duration": 0.3},
                       {"name": "attack", "duration": 0.4},
                       {"name": "stand", "duration": 1.0}]
    })",
                                      "Effect");
}

// An object with a skeleton and its mesh renderer (on a first child when onChild), then the
// view T on the object.
template <class T>
T* MakeSkeletonView(const std::string& name, bool onChild = false, bool withSkeleton = true)
{
    engine::GameObject* object = engine::GameObject::Create(name);
    engine::GameObject* holder = onChild ? engine::GameObject::Create("Figure", object) : object;
    if (withSkeleton)
    {
        holder->AddComponent<engine::SkeletonAnimation>()->Initialize(EffectData());
        holder->AddComponent<engine::MeshRenderer>();
    }
    return object->AddComponent<T>();
}

class BattleViewTest : public ::testing::Test
{
protected:
    testing_support::HeadlessApp m_App;
};

} // namespace view_test
