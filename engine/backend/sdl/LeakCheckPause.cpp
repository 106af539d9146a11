/*
 * Brackets a scope with LeakSanitizer's disable and enable calls; these nest, so pauses may
 * overlap on one thread.
 */
#include "engine/backend/sdl/LeakCheckPause.h"

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define GAME_HAS_LSAN 1
#endif

namespace engine
{

LeakCheckPause::LeakCheckPause()
{
#ifdef GAME_HAS_LSAN
    __lsan_disable();
#endif
}

LeakCheckPause::~LeakCheckPause()
{
#ifdef GAME_HAS_LSAN
    __lsan_enable();
#endif
}

} // namespace engine
