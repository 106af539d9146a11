#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace save_test
{

// Runs the openssl command line on files of a scratch folder, to check our ciphers against an
// independent implementation.
class OpensslCommand
{
public:
    static bool Available();
    // Lower-case hexadecimal of the bytes (keys and vectors for -K and -iv).
    static std::string Hex(std::string_view bytes);
    // Runs "openssl <arguments>" with standard error discarded; true on exit code 0.
    static bool Run(const std::string& arguments);
    static void Write(const std::filesystem::path& file, std::string_view bytes);
    static std::string Read(const std::filesystem::path& file);
};

} // namespace save_test
