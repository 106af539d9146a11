/*
 * Numbers the calls; the counter rises before it is read.
 */
#include "platform/minigame/DynamicDefaultPropertyGetter.h"

Ferrant::Analytics::Properties DynamicDefaultPropertyGetter::GetDynamicDefaultProperties()
{
    ++count;
    return {{"event_count", count}};
}
