#pragma once

namespace LumoFrameWork
{

// Every pooled view: the panel views and the battle views.
class IView
{
public:
    virtual ~IView() = default;
    virtual bool Disposed() const = 0;
    virtual bool Paused() const = 0;
    virtual void Init() = 0;
    virtual void UpdateView() = 0;
    virtual void LateUpdateView() = 0;
    virtual void FixedUpdateView() = 0;
    virtual void OnDisableView() = 0;
    virtual void OnEnableView() = 0;
    virtual void Dispose() = 0;
    virtual void RegisterEvents() = 0;
    virtual void UnRegisterEvets() = 0;
    virtual void Pause(bool pause) = 0;
};

} // namespace LumoFrameWork
