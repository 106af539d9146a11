/*
 * Keeps one switch for the whole program, off until SetEnabled turns it on.
 */
#include "engine/graphics/DebugDraw.h"

namespace engine
{
namespace
{

bool g_Enabled = false;

} // namespace

bool DebugDraw::Enabled()
{
    return g_Enabled;
}

void DebugDraw::SetEnabled(bool enabled)
{
    g_Enabled = enabled;
}

} // namespace engine
