#pragma once

#include "engine/content/ContentStatus.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{

class Asset;

namespace detail
{

struct ContentEntry;

// The shared state behind every copy of one ContentHandle: one request, one reference to its
// address. Owned by the handles and, while pending, by the content system's queue.
class ContentRequest
{
public:
    virtual ~ContentRequest() = default;

    // True when the loaded asset is of the class the handle asked for.
    virtual bool Accepts(const Asset& asset) const = 0;
    // Calls the completion callbacks once, each isolated, and forgets them.
    virtual void RunCallbacks() = 0;
    virtual void DropCallbacks() = 0;

    std::string address;
    std::uint64_t generation = 0; // the content system's session that issued it
    ContentStatus status = ContentStatus::None;
    bool done = false;
    bool released = false;
    bool counted = false; // holds one reference of its address
    std::shared_ptr<ContentEntry> entry;
    std::shared_ptr<Asset> result;
};

// Defined by the content system.
void ReleaseContentRequest(ContentRequest& request);
void CompleteContentRequestNow(ContentRequest& request);
void ReportContentCallbackError(const std::string& address, std::string_view what);

} // namespace detail
} // namespace engine
