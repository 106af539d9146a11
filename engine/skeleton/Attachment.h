#pragma once

#include <memory>
#include <string>

namespace engine
{

// What a slot shows: a picture (a sprite name of an atlas, or a placeholder when the atlas has
// none) of a size, offset from the slot's bone. Attachments are shared and never changed once
// made; dressing up makes remapped clones.
class Attachment
{
public:
    Attachment(std::string name, std::string sprite, float width, float height, float x = 0.0f,
               float y = 0.0f);

    const std::string& Name() const { return m_Name; }
    const std::string& Sprite() const { return m_Sprite; }
    float Width() const { return m_Width; }
    float Height() const { return m_Height; }
    float X() const { return m_X; }
    float Y() const { return m_Y; }

    // The same attachment showing another picture; the region size and offset are kept.
    std::shared_ptr<Attachment> GetRemappedClone(std::string sprite) const;

private:
    std::string m_Name;
    std::string m_Sprite;
    float m_Width;
    float m_Height;
    float m_X;
    float m_Y;
};

} // namespace engine
