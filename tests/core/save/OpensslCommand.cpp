/*
 * Shells out to the openssl program through std::system and moves bytes to and from files in
 * binary mode. A caller writes its inputs, runs a command on them and reads the result back.
 */
#include "OpensslCommand.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace save_test
{

bool OpensslCommand::Available()
{
    return std::system("openssl version > /dev/null 2>&1") == 0;
}

std::string OpensslCommand::Hex(std::string_view bytes)
{
    constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes)
    {
        // Without the cast a char of 0x80 or more could be negative and index outside the table;
        // 0xe5 gives 14 and 5, written "e5".
        const auto byte = static_cast<unsigned char>(c);
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

bool OpensslCommand::Run(const std::string& arguments)
{
    return std::system(("openssl " + arguments + " 2>/dev/null").c_str()) == 0;
}

void OpensslCommand::Write(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string OpensslCommand::Read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace save_test
