#pragma once

#include "battle/skills/FightSkillBase.h"
#include "battle/views/HitSkillAtkView.h"
#include "engine/core/Handle.h"

#include <type_traits>

// The hit flash of the exclusive skills, shared by skills of different bases: the item's hit
// view at a point, on the road layer (it scrolls with the ground), listed while its "Effect"
// plays and given back at its end.
template <class Base> class FightSkillRoadHitView : public Base
{
    static_assert(std::is_base_of_v<FightSkillBase, Base>, "a skill base");

protected:
    void SpawnRoadHitViewAt(FightInfo* info, engine::Vector3 pos)
    {
        this->template SpawnView<HitSkillAtkView>(this->GetHitSkillName(info), true,
                                                  [this, pos](HitSkillAtkView* view)
                                                  {
                                                      this->AddAtkView(view);
                                                      view->Init();
                                                      this->SetMapParent(view);
                                                      view->SetPosition(pos);
                                                      // For this use only: the view empties its list when it
                                                      // goes back.
                                                      const engine::Handle<HitSkillAtkView> hit(view);
                                                      view->HitFinishEvent.Add(this->template Guard<>(
                                                          [this, hit]
                                                          {
                                                              if (HitSkillAtkView* self = hit.Get())
                                                                  this->RemoveAtkView(self);
                                                          }));
                                                  });
    }
};
