/*
 * Sends each message to one replaceable sink and shortens compiler function signatures to a
 * "Class.Method" place. Failure goes through Place, which has QualifiedName cut away the return
 * type and parameters, then splits what is left at "::" and joins the last two names. The finished
 * line goes to Error like a hand-written one. The sink is shared by the whole process, so SetSink
 * changes where every later message goes.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <vector>

namespace engine
{
namespace
{

void WriteToStandardError(LogLevel level, std::string_view message)
{
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer.
    std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Error ? "[error]" : "[info]",
                 static_cast<int>(message.size()), message.data());
}

Log::Sink& CurrentSink()
{
    // Built on first use, so logging from another file's static initialiser finds a ready sink.
    static Log::Sink sink = WriteToStandardError;
    return sink;
}

bool IsAnonymous(std::string_view name)
{
    // GCC writes the first form, Clang the second.
    return name == "{anonymous}" || name == "(anonymous namespace)";
}

// The qualified name of a compiler's function signature: "void a::B<T>::C(int) const" gives
// "a::B<T>::C". The parameter list is the first "(" outside template brackets that does not
// belong to an anonymous namespace or to the name "operator()".
std::string_view QualifiedName(std::string_view signature)
{
    constexpr std::string_view anonymous = "(anonymous namespace)";
    int depth = 0;
    std::size_t end = signature.size();
    for (std::size_t i = 0; i < signature.size(); ++i)
    {
        const char c = signature[i];
        if (c == '<')
            ++depth;
        else if (c == '>' && depth > 0)
            --depth;
        else if (c == '(' && depth == 0)
        {
            if (signature.substr(i, anonymous.size()) == anonymous)
            {
                // Stops on the closing parenthesis; the loop's own step moves past it.
                i += anonymous.size() - 1;
                continue;
            }
            // The first pair of parentheses is part of the name here, so the next "(" opens the
            // parameters.
            if (signature.substr(0, i).ends_with("operator") && signature.substr(i, 2) == "()")
            {
                ++i;
                continue;
            }
            end = i;
            break;
        }
    }
    // The return type ends at the last space outside template brackets.
    std::size_t start = 0;
    depth = 0;
    for (std::size_t i = end; i-- > 0;)
    {
        const char c = signature[i];
        // The scan runs backwards, so '>' opens a bracket level and '<' closes it. The '>' of
        // "operator->" has no partner: counted, it would keep the depth above 0 and the return
        // type would never be cut off.
        if (c == '>' && !(i > 0 && signature[i - 1] == '-'))
            ++depth;
        else if (c == '<' && depth > 0)
            --depth;
        else if (c == ' ' && depth == 0)
        {
            // "(anonymous namespace)" holds a space of its own.
            if (i >= 10 && signature.substr(i - 10, 10) == "(anonymous") continue;
            start = i + 1;
            break;
        }
    }
    return signature.substr(start, end - start);
}

} // namespace

void Log::Info(std::string_view message)
{
    CurrentSink()(LogLevel::Info, message);
}

void Log::Error(std::string_view message)
{
    CurrentSink()(LogLevel::Error, message);
}

void Log::Failure(std::string_view what, const std::source_location& where)
{
    std::string line = Place(where);
    line += ": ";
    line += what;
    Error(line);
}

std::string Log::Place(const std::source_location& where)
{
    return Place(std::string_view(where.function_name()));
}

std::string Log::Place(std::string_view functionName)
{
    const std::string_view name = QualifiedName(functionName);
    // Split at "::" outside template brackets; template arguments are dropped.
    std::vector<std::string_view> parts;
    int depth = 0;
    std::size_t partStart = 0;
    std::size_t partEnd = std::string_view::npos;
    for (std::size_t i = 0; i <= name.size(); ++i)
    {
        const bool atEnd = i == name.size();
        const char c = atEnd ? '\0' : name[i];
        // The '<' of "operator<" belongs to the name and opens no template list.
        if (!atEnd && c == '<' && !name.substr(0, i).ends_with("operator"))
        {
            // The part's name ends at its first outer '<'; for "B<T>" the part kept is "B".
            if (depth == 0) partEnd = i;
            ++depth;
        }
        else if (!atEnd && c == '>' && depth > 0)
            --depth;
        else if (depth == 0 && (atEnd || name.substr(i, 2) == "::"))
        {
            const std::size_t stop = partEnd != std::string_view::npos ? partEnd : i;
            const std::string_view part = name.substr(partStart, stop - partStart);
            // What comes before an anonymous namespace does not help to find the place.
            if (IsAnonymous(part))
                parts.clear();
            else if (!part.empty())
                parts.push_back(part);
            // The next part starts after both colons; the extra step below skips the second one.
            partStart = i + 2;
            partEnd = std::string_view::npos;
            ++i;
        }
    }
    // Nothing usable was found, so the whole signature is better than an empty place.
    if (parts.empty()) return std::string(functionName);
    if (parts.size() == 1) return std::string(parts.back());
    // "a::B<T>::C" has the parts a, B and C and gives "B.C".
    std::string place(parts[parts.size() - 2]);
    place += '.';
    place += parts.back();
    return place;
}

Log::Sink Log::SetSink(Sink sink)
{
    Sink previous = std::move(CurrentSink());
    // An empty function selects the default, because calling an empty std::function throws. The
    // stored sink is thus callable at all times.
    CurrentSink() = sink ? std::move(sink) : Sink(WriteToStandardError);
    return previous;
}

void Log::ResetSink()
{
    CurrentSink() = WriteToStandardError;
}

} // namespace engine
