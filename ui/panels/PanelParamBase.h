#pragma once

namespace Injection
{
class Context;
}

// The base of every panel's open parameter. Each screen's parameter class adds its own open
// arguments; the panel manager sets Context before the controller is made, and the controller
// is injected from it.
class PanelParamBase
{
public:
    virtual ~PanelParamBase() = default;

    Injection::Context* Context() const { return m_Context; }
    void SetContext(Injection::Context* context) { m_Context = context; }

private:
    Injection::Context* m_Context = nullptr;
};
