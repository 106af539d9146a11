/*
 * Builds attachments and their clones; a clone is a new shared object that copies the name and box
 * and takes just its sprite from the caller.
 */
#include "engine/skeleton/Attachment.h"

namespace engine
{

Attachment::Attachment(std::string name, std::string sprite, float width, float height, float x, float y,
                       float rotation)
    : m_Name(std::move(name)), m_Sprite(std::move(sprite)), m_Width(width), m_Height(height), m_X(x), m_Y(y),
      m_Rotation(rotation)
{
}

std::shared_ptr<Attachment> Attachment::GetRemappedClone(std::string sprite) const
{
    return std::make_shared<Attachment>(m_Name, std::move(sprite), m_Width, m_Height, m_X, m_Y, m_Rotation);
}

} // namespace engine
