#pragma once

namespace engine
{

// Outcome of a content load: None while it runs (and after release).
enum class ContentStatus
{
    None,
    Succeeded,
    Failed
};

} // namespace engine
