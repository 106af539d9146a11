/*
 * Times the cipher, encoding and signing work around requests and content, on in-memory data with
 * no network involved. Inputs are built before each timed loop, so the decrypting benchmarks
 * measure only the way back from ciphertext to plain data.
 */
#include "engine/net/Collation.h"
#include "engine/net/Crypto.h"

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

using engine::Bytes;
using engine::Crypto;

namespace
{

// Sixteen characters, the length of both an AES-128 key and a CBC initialization vector; it is
// passed for both.
const std::string kKey = "abcd:12345678901";

// One record as the save client sends it: encrypt, then Base64.
void BM_EncryptRecordForSave(benchmark::State& state)
{
    const std::string record(static_cast<std::size_t>(state.range(0)), 'r');
    for (auto _ : state)
    {
        // ISO 10126 padding adds 1 to 16 bytes, so a 512-byte record becomes 528 bytes of cipher
        // and 704 Base64 characters.
        const auto cipher = Crypto::AesCbcEncryptIso10126(kKey, kKey, record);
        benchmark::DoNotOptimize(Crypto::Base64Encode(*cipher));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EncryptRecordForSave)->Arg(512)->Arg(4096)->Arg(65536);

void BM_DecryptReply(benchmark::State& state)
{
    const std::string record(static_cast<std::size_t>(state.range(0)), 'r');
    const std::string reply = Crypto::Base64Encode(*Crypto::AesCbcEncryptIso10126(kKey, kKey, record));
    for (auto _ : state)
    {
        const auto cipher = Crypto::Base64Decode(reply);
        benchmark::DoNotOptimize(Crypto::AesCbcDecryptIso10126(kKey, kKey, *cipher));
    }
    // The rate counts plain record bytes, not the longer Base64 text that is decoded.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DecryptReply)->Arg(4096)->Arg(65536);

// A content bundle deciphered in one go.
void BM_DecipherBundle(benchmark::State& state)
{
    // The plain input is 1 MiB, every byte 7.
    const Bytes cipher = *Crypto::AesEcbEncryptZeroPad("Qm7vWx2rYb9KzLpN", Bytes(1 << 20, 7));
    for (auto _ : state)
        benchmark::DoNotOptimize(Crypto::AesEcbDecryptZeroPad("Qm7vWx2rYb9KzLpN", cipher));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(cipher.size()));
}
BENCHMARK(BM_DecipherBundle);

// The six parts of a signed request, sorted and hashed.
void BM_SignRequest(benchmark::State& state)
{
    const std::vector<std::string> parts = {"wx1234567890",  "oAbCdEfGh123",
                                            "1767225600000", "0cc175b9c0f1b6a831c399e269772661",
                                            "appkey-secret", "tok-98765"};
    for (auto _ : state)
    {
        // Sorting works in place, so each pass takes a fresh copy; otherwise later passes would
        // sort parts already in order.
        std::vector<std::string> sorted = parts;
        engine::Collation::Sort(sorted);
        std::string joined;
        for (const std::string& part : sorted)
            joined += part;
        benchmark::DoNotOptimize(Crypto::Md5Hex(joined));
    }
}
BENCHMARK(BM_SignRequest);

} // namespace
