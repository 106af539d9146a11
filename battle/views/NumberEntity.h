#pragma once

#include "battle/views/NumType.h"
#include "battle/entities/NoModelEntity.h"
#include "engine/core/Action.h"
#include "engine/core/LifetimeGuard.h"
#include "engine/core/Math.h"

#include <string>

namespace engine
{
class Transform;
}

class NumberView;

// A floating number: shown at a position, it rises and reports when it has finished.
class NumberEntity : public NoModelEntity
{
public:
    using NoModelEntity::NoModelEntity;

    // Marks the entity ready, keeps the view if it is a NumberView, sorting layer UI.
    void Init() override;
    static engine::Color GetColor(NumType numType);
    // Shows num at pos and floats it up; finish is called with the entity when it is done.
    void Show(const std::string& num, NumType numType, engine::Vector3 pos,
              const engine::Action<NumberEntity*>& finish);
    void SetParent(engine::Transform* parent) override;
    using NoModelEntity::SetParent;
    void Active(bool active);
    void Dispose() override;

    NumberView* view() const;
    int ShowIndex() const { return _showIndex; }

private:
    int _showIndex = 0;
    // Floats still in flight when the entity goes report to nobody.
    engine::LifetimeGuard m_Lifetime;
};
