#pragma once

#include "engine/content/ContentRequest.h"
#include "engine/core/Action.h"
#include "engine/core/Exceptions.h"

#include <exception>
#include <memory>
#include <utility>
#include <type_traits>
#include <vector>

namespace engine
{

namespace detail
{
template <class T> class TypedContentRequest;
}

// A load of one address, as the caller sees it. Copies share one state; the reference it
// counts is given back by Release() on any copy (once). A default, released or failed handle
// is safe to query. A released handle reports done, status None and no result, so nothing
// waits on it forever.
template <class T> class ContentHandle
{
public:
    using Callback = Action<const ContentHandle<T>&>;

    ContentHandle() = default;
    explicit ContentHandle(std::shared_ptr<detail::TypedContentRequest<T>> request)
        : m_Request(std::move(request))
    {
    }

    bool IsValid() const { return m_Request && !m_Request->released; }
    bool IsDone() const { return !m_Request || m_Request->released || m_Request->done; }
    ContentStatus Status() const { return IsValid() ? m_Request->status : ContentStatus::None; }
    bool Succeeded() const { return Status() == ContentStatus::Succeeded; }
    // The asset when the load succeeded, else nullptr.
    std::shared_ptr<T> Result() const
    {
        if (!IsValid() || m_Request->status != ContentStatus::Succeeded) return nullptr;
        return std::dynamic_pointer_cast<T>(m_Request->result);
    }
    const std::string& Address() const
    {
        static const std::string none;
        return m_Request ? m_Request->address : none;
    }

    // Called when the load completes, in registration order; at once when it already has.
    // Never called for a released handle.
    void OnCompleted(Callback callback) const;

    // Blocks until the load is complete (loading now if it is still queued), runs its callbacks,
    // and returns the result.
    std::shared_ptr<T> WaitForCompletion() const
    {
        if (IsValid() && !m_Request->done) detail::CompleteContentRequestNow(*m_Request);
        return Result();
    }

    // Gives the address's reference back; pending callbacks are dropped. Safe to repeat.
    void Release() const
    {
        if (m_Request) detail::ReleaseContentRequest(*m_Request);
    }

    friend bool operator==(const ContentHandle& a, const ContentHandle& b)
    {
        return a.m_Request == b.m_Request;
    }

private:
    std::shared_ptr<detail::TypedContentRequest<T>> m_Request;
};

namespace detail
{

template <class T>
class TypedContentRequest final : public ContentRequest,
                                  public std::enable_shared_from_this<TypedContentRequest<T>>
{
public:
    bool Accepts(const Asset& asset) const override
    {
        // Every asset is an Asset; the cast would be a null check on a reference.
        if constexpr (std::is_same_v<T, Asset>)
            return true;
        else
            return dynamic_cast<const T*>(&asset) != nullptr;
    }

    void RunCallbacks() override
    {
        // Taken out first: a callback may add more (they run at once) or release the handle.
        std::vector<typename ContentHandle<T>::Callback> callbacks = std::move(m_Callbacks);
        m_Callbacks.clear();
        const ContentHandle<T> handle(this->shared_from_this());
        for (const auto& callback : callbacks)
        {
            if (released) return;
            try
            {
                callback(handle);
            }
            catch (...)
            {
                ReportContentCallbackError(address, Exceptions::CurrentText());
            }
        }
    }

    void DropCallbacks() override { m_Callbacks.clear(); }

    void AddCallback(typename ContentHandle<T>::Callback callback)
    {
        m_Callbacks.push_back(std::move(callback));
    }

private:
    std::vector<typename ContentHandle<T>::Callback> m_Callbacks;
};

} // namespace detail

template <class T> void ContentHandle<T>::OnCompleted(Callback callback) const
{
    if (!IsValid() || !callback) return;
    if (!m_Request->done)
    {
        m_Request->AddCallback(std::move(callback));
        return;
    }
    try
    {
        callback(*this);
    }
    catch (...)
    {
        detail::ReportContentCallbackError(m_Request->address, Exceptions::CurrentText());
    }
}

} // namespace engine
