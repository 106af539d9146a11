#pragma once

#include "core/save/LoadReply.h"
#include "engine/core/Action.h"

#include <optional>
#include <string>

namespace LumoFrameWork
{

// A save backend: keeps record texts by key and answers the login. SaveMgr turns the texts
// into records. Every failure is logged and handed to the onFailed callback when one is given;
// its text names the place and never holds record text.
class ISave
{
public:
    using TextCallback = engine::Action<const std::string&>;
    using ReplyCallback = engine::Action<const LoadReply&>;

    virtual ~ISave() = default;

    // url is a save address (the JSON text of a SaveHelper).
    virtual void Save(const std::string& url, const std::string& content, const TextCallback& onFailed) = 0;
    // cbk receives the reply envelope's text.
    virtual void Login(const std::string& path, const std::string& content, const TextCallback& cbk,
                       const TextCallback& onFailed) = 0;
    // The text under a load key, read at once; none when the backend has no synchronous load.
    virtual std::optional<LoadReply> Load(const std::string& url) = 0;
    // The same, answered through cbk (at once or on a later frame).
    virtual void LoadAsync(const std::string& url, const ReplyCallback& cbk) = 0;
    // A text found under url could not be read as its record. True when it has been kept where
    // it cannot be lost, so the record may start from its defaults; false when the load is to
    // count as failed (and the record kind is not saved over that text).
    virtual bool KeepUnreadable(const std::string& url, const std::string& text) = 0;
    // A text found under url was read as its record with some member at its default (the value
    // there had the wrong type). True when the record may go on so; false when the load is to
    // count as failed (and the record kind is not saved over that text).
    virtual bool KeepDefaulted(const std::string& /*url*/, const std::string& /*text*/) { return true; }
    // A text found under url was read, but a value in it (why names it) is about to be replaced
    // by a safe value. True when the text has been kept where it cannot be lost; false when it
    // could not be (the record kind is then not saved over that text).
    virtual bool KeepAside(const std::string& url, const std::string& text, const std::string& why)
    {
        (void)why;
        return KeepUnreadable(url, text);
    }
    // Reports saves that failed after Save returned (a backend that commits later); called at
    // the start of every save, so a failed record is written again on the same pass.
    virtual void DeliverFailures() {}
    virtual void Dispose() = 0;
};

} // namespace LumoFrameWork
