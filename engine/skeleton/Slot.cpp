/*
 * Starts a slot in its setup colour and returns it to its setup pose; a new slot shows no
 * attachment until SetToSetupPose or SetAttachment is called.
 */
#include "engine/skeleton/Slot.h"

#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SlotData.h"

namespace engine
{

Slot::Slot(const SlotData& data, Bone& bone, Skeleton& skeleton)
    : Color(data.Color()), m_Data(&data), m_Bone(&bone), m_Skeleton(&skeleton)
{
}

void Slot::SetToSetupPose()
{
    Color = m_Data->Color();
    const std::string& name = m_Data->AttachmentName();
    m_Attachment = name.empty() ? nullptr : m_Skeleton->GetAttachment(m_Data->Index(), name);
}

} // namespace engine
