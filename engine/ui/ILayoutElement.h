#pragma once

namespace engine
{

// What an element tells the layout about its size. Sizes are in the element's parent units;
// a flexible size of -1 (or any negative) means "none". The layout asks
// CalculateLayoutInputHorizontal / Vertical of every element of a tree, children first, before
// it reads the sizes.
class ILayoutElement
{
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const = 0;
    virtual float PreferredWidth() const = 0;
    virtual float FlexibleWidth() const = 0;
    virtual float MinHeight() const = 0;
    virtual float PreferredHeight() const = 0;
    virtual float FlexibleHeight() const = 0;
    // Among several elements on one object, the highest priority answers (per value: the
    // first of the highest priority that gives a value of 0 or more).
    virtual int LayoutPriority() const = 0;
};

// A component that sets sizes or positions of rectangles: layout groups, size fitters. The
// horizontal pass runs over a whole tree, parents first, before the vertical one.
class ILayoutController
{
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// An element the layout groups leave alone.
class ILayoutIgnorer
{
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

} // namespace engine
