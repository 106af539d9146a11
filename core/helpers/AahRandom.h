#pragma once

#include <cstdint>

namespace GameMath
{

// Which source a GameMath draw takes: the engine's random, or one of the seeded streams.
enum class RandType : int
{
    NoSeed = 0,
    Artifact = 1,
    Lootpack = 2,
    Trinket = 3,
    CharmPack = 4,
    CharmDraft = 5,
    CursedGate = 6,
    NewCurses = 7,
};

// The seeds of the streams. Reading or writing 0 puts a fresh draw of the engine's random in
// its place, so a stream never runs from 0.
std::int32_t seedArtifact();
void SetseedArtifact(std::int32_t value);
std::int32_t seedLootpack();
void SetseedLootpack(std::int32_t value);
std::int32_t seedTrinket();
void SetseedTrinket(std::int32_t value);
std::int32_t seedCharmpack();
void SetseedCharmpack(std::int32_t value);
std::int32_t seedCharmdraft();
void SetseedCharmdraft(std::int32_t value);
std::int32_t seedCursedGate();
void SetseedCursedGate(std::int32_t value);
std::int32_t seedNewCurses();
void SetseedNewCurses(std::int32_t value);

// Seven seeded linear congruential streams: next = (seed x a + c) wrapped to 32 bits, then the
// remainder by 2147483647 with the sign of the dividend, so values lie in (-m, m).
class AahRandom
{
public:
    static constexpr std::int32_t Modulus = 2147483647;

    // Advances the stream and returns its new seed; NoSeed or an unknown type is logged and
    // gives 0 without touching any stream.
    static std::int32_t GetInt(RandType rt);
    // |GetInt(rt)| x 2^-31 in single precision, kept below 1: a value in [0, 1).
    static float GetFloat(RandType rt);

    // One step of each stream's formula (a, c): (1664525, 1013904223), (22695477, 1),
    // (1103515245, 12345), (134775813, 1), (48271, 0).
    static std::int32_t GetInt0(std::int32_t seed);
    static std::int32_t GetInt1(std::int32_t seed);
    static std::int32_t GetInt2(std::int32_t seed);
    static std::int32_t GetInt3(std::int32_t seed);
    static std::int32_t GetInt4(std::int32_t seed);

private:
    static std::int32_t Step(std::int32_t seed, std::uint32_t a, std::uint32_t c);
};

} // namespace GameMath
