#pragma once

#include <memory>
#include <string>

namespace engine
{

// What a slot shows: a picture (a sprite of the skeleton's atlas) stretched over a box of a
// size, centred at an offset from the slot's bone and turned by an angle (degrees
// counter-clockwise) in the bone's space. Attachments are shared and never changed once
// made; dressing up makes remapped clones.
class Attachment
{
public:
    Attachment(std::string name, std::string sprite, float width, float height, float x = 0.0f,
               float y = 0.0f, float rotation = 0.0f);

    const std::string& Name() const { return m_Name; }
    const std::string& Sprite() const { return m_Sprite; }
    float Width() const { return m_Width; }
    float Height() const { return m_Height; }
    float X() const { return m_X; }
    float Y() const { return m_Y; }
    float Rotation() const { return m_Rotation; }

    // The same attachment showing another picture; the box (size, offset, angle) is kept.
    std::shared_ptr<Attachment> GetRemappedClone(std::string sprite) const;

private:
    std::string m_Name;
    std::string m_Sprite;
    float m_Width;
    float m_Height;
    float m_X;
    float m_Y;
    float m_Rotation;
};

} // namespace engine
