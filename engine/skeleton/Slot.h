#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace engine
{

class Attachment;
class Bone;
class Skeleton;
class SlotData;

// A drawing slot of one skeleton: the bone it follows, the attachment it shows now and the
// colour (alpha included) it multiplies that attachment's picture by.
class Slot
{
public:
    Slot(const SlotData& data, Bone& bone, Skeleton& skeleton);

    const SlotData& Data() const { return *m_Data; }
    Bone& GetBone() const { return *m_Bone; }

    // None when the slot shows nothing.
    const std::shared_ptr<const Attachment>& GetAttachment() const { return m_Attachment; }
    void SetAttachment(std::shared_ptr<const Attachment> attachment) { m_Attachment = std::move(attachment); }

    // Animations write it; the setup colour otherwise.
    engine::Color Color = engine::Color::White();

    // The setup attachment, looked up through the skeleton's skin (then the default skin), and
    // the setup colour.
    void SetToSetupPose();

private:
    const SlotData* m_Data;
    Bone* m_Bone;
    Skeleton* m_Skeleton;
    std::shared_ptr<const Attachment> m_Attachment;
};

} // namespace engine
