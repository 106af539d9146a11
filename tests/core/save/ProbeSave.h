/*
 * Wraps an inner save backend and forwards calls to it, stepping in at two points: saves can be
 * refused a set number of times, and asynchronous loads can be queued. Both kinds of call are
 * recorded before that choice is made, so refused saves and held loads show up in the records too.
 */
#pragma once

#include "core/save/ISave.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace save_test
{

// A backend in front of another one that counts saves and can hold load answers back until
// released (as a network backend answers frames later) or fail the next saves.
class ProbeSave final : public LumoFrameWork::ISave
{
public:
    explicit ProbeSave(std::unique_ptr<LumoFrameWork::ISave> inner) : m_Inner(std::move(inner)) {}

    void Save(const std::string& url, const std::string& content, const TextCallback& onFailed) override
    {
        saves.push_back(content);
        // Each refusal uses up one: with failSaves at 2, two saves are refused and the third
        // reaches the inner backend.
        if (failSaves > 0)
        {
            --failSaves;
            if (onFailed) onFailed("ProbeSave: refused");
            return;
        }
        m_Inner->Save(url, content, onFailed);
    }
    void Login(const std::string& path, const std::string& content, const TextCallback& cbk,
               const TextCallback& onFailed) override
    {
        m_Inner->Login(path, content, cbk, onFailed);
    }
    std::optional<LumoFrameWork::LoadReply> Load(const std::string& url) override
    {
        return m_Inner->Load(url);
    }
    void LoadAsync(const std::string& url, const ReplyCallback& cbk) override
    {
        loads.push_back(url);
        if (!holdLoads)
        {
            m_Inner->LoadAsync(url, cbk);
            return;
        }
        // Url and callback are captured by value, since the caller's references may be gone at
        // release. The inner backend is asked only then, not at the time of the call.
        m_Held.push_back([this, url, cbk] { m_Inner->LoadAsync(url, cbk); });
    }
    bool KeepUnreadable(const std::string& url, const std::string& text) override
    {
        return m_Inner->KeepUnreadable(url, text);
    }
    bool KeepDefaulted(const std::string& url, const std::string& text) override
    {
        return m_Inner->KeepDefaulted(url, text);
    }
    bool KeepAside(const std::string& url, const std::string& text, const std::string& why) override
    {
        return m_Inner->KeepAside(url, text, why);
    }
    void DeliverFailures() override { m_Inner->DeliverFailures(); }
    void Dispose() override { m_Inner->Dispose(); }

    // Answers the held loads, oldest first.
    void ReleaseLoads()
    {
        while (!m_Held.empty())
        {
            // The entry leaves the queue before it runs, so a callback may start another load. If
            // holdLoads is still set, that load joins the queue and this same loop releases it.
            auto answer = std::move(m_Held.front());
            m_Held.pop_front();
            answer();
        }
    }
    std::size_t HeldLoads() const { return m_Held.size(); }

    bool holdLoads = false;
    int failSaves = 0;
    std::vector<std::string> saves;
    std::vector<std::string> loads;

private:
    std::unique_ptr<LumoFrameWork::ISave> m_Inner;
    std::deque<std::function<void()>> m_Held;
};

} // namespace save_test
