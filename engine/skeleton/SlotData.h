#pragma once

#include <string>

namespace engine
{

// A drawing slot of the setup pose: the bone it follows and the attachment it shows at setup.
class SlotData
{
public:
    SlotData(int index, std::string name, int boneIndex, std::string attachmentName)
        : m_Index(index), m_Name(std::move(name)), m_BoneIndex(boneIndex),
          m_AttachmentName(std::move(attachmentName))
    {
    }

    int Index() const { return m_Index; }
    const std::string& Name() const { return m_Name; }
    int BoneIndex() const { return m_BoneIndex; }
    // Empty when the slot shows nothing at setup.
    const std::string& AttachmentName() const { return m_AttachmentName; }

private:
    int m_Index;
    std::string m_Name;
    int m_BoneIndex;
    std::string m_AttachmentName;
};

} // namespace engine
