#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine
{
class Image;
class Material;
} // namespace engine

// Greys every image of its object and below that was active when it was made.
class GrayComp : public engine::Component
{
public:
    std::vector<engine::Image*> images;
    std::shared_ptr<engine::Material> grayMat;

    void Awake() override;
    void Gray(bool gray);
    bool CurGray() const { return m_CurGray; }

private:
    bool m_CurGray = false;
};
