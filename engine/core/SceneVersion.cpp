/*
 * Moves the global number to a fresh value from the counter.
 */
#include "engine/core/SceneVersion.h"

namespace engine
{

void SceneVersion::MarkGlobalChanged()
{
    s_Global = Next();
}

} // namespace engine
