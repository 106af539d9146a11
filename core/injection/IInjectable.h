#pragma once

namespace Injection
{

class Injector;

// A class with injected members lists them here, base members first:
//   void InjectMembers(Injection::Injector& injector) override
//   { Base::InjectMembers(injector); injector.Member(m_Timer); }
class IInjectable
{
public:
    virtual ~IInjectable() = default;
    virtual void InjectMembers(Injector& injector) = 0;
};

} // namespace Injection
