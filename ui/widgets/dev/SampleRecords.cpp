/*
 * Builds a sample record whose id is random and whose other fields are fixed, so two samples can
 * differ only in id.
 */
#include "ui/widgets/dev/SampleRecords.h"

#if GAME_DEVELOPMENT

#include "core/helpers/GameMathRandom.h"

namespace hot
{

TEEE TEEE::Range()
{
    TEEE sample;
    sample.id = GameMath::GetRandomInt(0, 2147483647);
    sample.name = "324rr23dc";
    sample.text = "sdfasdfsad";
    sample.xxx.id = 32332;
    sample.xxx.x = "3232";
    sample.xxx.y = "2341";
    return sample;
}

} // namespace hot

#endif
