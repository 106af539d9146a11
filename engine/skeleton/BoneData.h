#pragma once

#include <string>

namespace engine
{

// A bone of the setup pose. Positions are in world units (100 pixels), relative to the parent.
class BoneData
{
public:
    BoneData(int index, std::string name, int parentIndex, float x, float y)
        : m_Index(index), m_Name(std::move(name)), m_ParentIndex(parentIndex), m_X(x), m_Y(y)
    {
    }

    int Index() const { return m_Index; }
    const std::string& Name() const { return m_Name; }
    // -1 for a root bone; a parent always comes before its children.
    int ParentIndex() const { return m_ParentIndex; }
    float X() const { return m_X; }
    float Y() const { return m_Y; }

private:
    int m_Index;
    std::string m_Name;
    int m_ParentIndex;
    float m_X;
    float m_Y;
};

} // namespace engine
