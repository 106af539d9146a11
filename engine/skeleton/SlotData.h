#pragma once

#include "engine/core/Math.h"

#include <string>

namespace engine
{

// A drawing slot of the setup pose: the bone it follows, the attachment it shows at setup and
// its setup colour (multiplying the attachment's picture, alpha included).
class SlotData
{
public:
    SlotData(int index, std::string name, int boneIndex, std::string attachmentName,
             engine::Color color = engine::Color::White())
        : m_Index(index), m_Name(std::move(name)), m_BoneIndex(boneIndex),
          m_AttachmentName(std::move(attachmentName)), m_Color(color)
    {
    }

    int Index() const { return m_Index; }
    const std::string& Name() const { return m_Name; }
    int BoneIndex() const { return m_BoneIndex; }
    // Empty when the slot shows nothing at setup.
    const std::string& AttachmentName() const { return m_AttachmentName; }
    const engine::Color& Color() const { return m_Color; }

private:
    int m_Index;
    std::string m_Name;
    int m_BoneIndex;
    std::string m_AttachmentName;
    engine::Color m_Color;
};

} // namespace engine
