/*
 * Runs seven seeded random streams, each with its own file-level seed. GetInt reads a stream's
 * seed, steps it with that stream's constants, stores the result and returns it; GetFloat scales
 * that result into [0, 1). Zero marks a seed as unset, and both the getters and the setters
 * replace it with an engine draw.
 */
#include "core/helpers/AahRandom.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace
{

std::int32_t s_seedArtifact = 0;
std::int32_t s_seedLootpack = 0;
std::int32_t s_seedTrinket = 0;
std::int32_t s_seedCharmpack = 0;
std::int32_t s_seedCharmdraft = 0;
std::int32_t s_seedCursedGate = 0;
std::int32_t s_seedNewCurses = 0;

std::int32_t FreshSeed()
{
    std::int32_t seed = 0;
    // Zero is drawn again because it would read as unset.
    while (seed == 0)
        seed = engine::Random::Range(std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max());
    return seed;
}

// Reading can change state: the first read of an unset seed stores the fresh draw, so later reads
// return the same number.
std::int32_t Read(std::int32_t& seed)
{
    if (seed == 0) seed = FreshSeed();
    return seed;
}

void Write(std::int32_t& seed, std::int32_t value)
{
    seed = value == 0 ? FreshSeed() : value;
}

} // namespace

namespace GameMath
{

std::int32_t seedArtifact()
{
    return Read(s_seedArtifact);
}
void SetseedArtifact(std::int32_t value)
{
    Write(s_seedArtifact, value);
}
std::int32_t seedLootpack()
{
    return Read(s_seedLootpack);
}
void SetseedLootpack(std::int32_t value)
{
    Write(s_seedLootpack, value);
}
std::int32_t seedTrinket()
{
    return Read(s_seedTrinket);
}
void SetseedTrinket(std::int32_t value)
{
    Write(s_seedTrinket, value);
}
std::int32_t seedCharmpack()
{
    return Read(s_seedCharmpack);
}
void SetseedCharmpack(std::int32_t value)
{
    Write(s_seedCharmpack, value);
}
std::int32_t seedCharmdraft()
{
    return Read(s_seedCharmdraft);
}
void SetseedCharmdraft(std::int32_t value)
{
    Write(s_seedCharmdraft, value);
}
std::int32_t seedCursedGate()
{
    return Read(s_seedCursedGate);
}
void SetseedCursedGate(std::int32_t value)
{
    Write(s_seedCursedGate, value);
}
std::int32_t seedNewCurses()
{
    return Read(s_seedNewCurses);
}
void SetseedNewCurses(std::int32_t value)
{
    Write(s_seedNewCurses, value);
}

std::int32_t AahRandom::Step(std::int32_t seed, std::uint32_t a, std::uint32_t c)
{
    // Unsigned arithmetic wraps by definition; the game's signed 32-bit result is its image.
    const std::uint32_t wrapped = static_cast<std::uint32_t>(seed) * a + c;
    // Values from 2^31 up turn negative here: seed 2 in GetInt2 gives 2207042835, which becomes
    // -2087924461.
    const auto next = static_cast<std::int32_t>(wrapped);
    // The remainder changes just three values: 2147483647 and -2147483647 become 0, and
    // -2147483648 becomes -1.
    return next % Modulus;
}

std::int32_t AahRandom::GetInt0(std::int32_t seed)
{
    return Step(seed, 1664525u, 1013904223u);
}
std::int32_t AahRandom::GetInt1(std::int32_t seed)
{
    return Step(seed, 22695477u, 1u);
}
std::int32_t AahRandom::GetInt2(std::int32_t seed)
{
    return Step(seed, 1103515245u, 12345u);
}
std::int32_t AahRandom::GetInt3(std::int32_t seed)
{
    return Step(seed, 134775813u, 1u);
}
std::int32_t AahRandom::GetInt4(std::int32_t seed)
{
    // With c = 0 a seed of 0 would step to 0 forever, which is why zero must not be stored.
    return Step(seed, 48271u, 0u);
}

std::int32_t AahRandom::GetInt(RandType rt)
{
    switch (rt)
    {
    case RandType::Artifact:
        // The seed is read back after the write because a step that lands on 0 is replaced in
        // Write. The caller thus gets the value really stored, and never 0 from a seeded stream.
        SetseedArtifact(GetInt0(seedArtifact()));
        return seedArtifact();
    case RandType::Lootpack:
        SetseedLootpack(GetInt1(seedLootpack()));
        return seedLootpack();
    case RandType::Trinket:
        SetseedTrinket(GetInt2(seedTrinket()));
        return seedTrinket();
    case RandType::CharmPack:
        SetseedCharmpack(GetInt3(seedCharmpack()));
        return seedCharmpack();
    case RandType::CharmDraft:
        // From seed 1 this stores and returns 48271. The next two streams share this formula but
        // keep their own seeds, so drawing from one does not move the others.
        SetseedCharmdraft(GetInt4(seedCharmdraft()));
        return seedCharmdraft();
    case RandType::CursedGate:
        SetseedCursedGate(GetInt4(seedCursedGate()));
        return seedCursedGate();
    case RandType::NewCurses:
        SetseedNewCurses(GetInt4(seedNewCurses()));
        return seedNewCurses();
    case RandType::NoSeed:
        break;
    }
    engine::Log::Error("AahRandom.GetInt: no seeded stream for RandType " +
                       std::to_string(static_cast<int>(rt)));
    return 0;
}

float AahRandom::GetFloat(RandType rt)
{
    const std::int64_t value = GetInt(rt);
    // The sign is folded away, so 48271 and -48271 both give about 0.0000225. A draw of 2147483646
    // becomes 2147483648 as a float and scales to 1.0f, which the return then lowers to BelowOne.
    const float result = static_cast<float>(value < 0 ? -value : value) * 4.656613e-10f;
    // Values near the modulus round to 1.0f in single precision; the stream promises [0, 1).
    constexpr float BelowOne = 0.99999994f;
    return result < 1.0f ? result : BelowOne;
}

} // namespace GameMath
