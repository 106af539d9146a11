#pragma once

#include <string>

namespace engine
{

// A bone of the setup pose. Positions are in world units (100 pixels), relative to the parent;
// the angle is in degrees counter-clockwise.
class BoneData
{
public:
    BoneData(int index, std::string name, int parentIndex, float x, float y, float rotation = 0.0f,
             float scaleX = 1.0f, float scaleY = 1.0f)
        : m_Index(index), m_Name(std::move(name)), m_ParentIndex(parentIndex), m_X(x), m_Y(y),
          m_Rotation(rotation), m_ScaleX(scaleX), m_ScaleY(scaleY)
    {
    }

    int Index() const { return m_Index; }
    const std::string& Name() const { return m_Name; }
    // -1 for a root bone; a parent always comes before its children.
    int ParentIndex() const { return m_ParentIndex; }
    float X() const { return m_X; }
    float Y() const { return m_Y; }
    float Rotation() const { return m_Rotation; }
    float ScaleX() const { return m_ScaleX; }
    float ScaleY() const { return m_ScaleY; }

private:
    int m_Index;
    std::string m_Name;
    int m_ParentIndex;
    float m_X;
    float m_Y;
    float m_Rotation;
    float m_ScaleX;
    float m_ScaleY;
};

} // namespace engine
