// content_validator [--notes] [CONTENT_DIR]: checks a content folder (default: ./content) and
// prints each problem with its file and member; --notes also lists the notes (things still to
// come, such as view templates). Templates are checked against every component type the game
// registers. Exit code 0 when there is no problem, 1 when there are, 2 when
// the arguments are wrong.

#include "app/GameStart.h"
#include "tables/validation/ContentValidator.h"

#include <filesystem>
#include <iostream>
#include <string_view>

int main(int argc, char** argv)
{
    bool notes = false;
    std::filesystem::path root = "content";
    bool rootGiven = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view argument = argv[i];
        if (argument == "--notes")
        {
            notes = true;
        }
        else if (!argument.empty() && argument[0] != '-' && !rootGiven)
        {
            root = argument;
            rootGiven = true;
        }
        else
        {
            std::cerr << "usage: content_validator [--notes] [CONTENT_DIR]\n";
            return 2;
        }
    }
    // Every component type the program can make, so a template that names another is reported
    // here instead of being skipped at run time.
    app::GameStart::RegisterContentTypes();
    app::GameStart::RegisterGameTypes();
    const ValidationReport report = ContentValidator::Run(root, true);
    for (const ValidationReport::Entry& problem : report.Problems())
        std::cout << "error: " << ValidationReport::Line(problem) << '\n';
    if (notes)
        for (const ValidationReport::Entry& note : report.Notes())
            std::cout << "note: " << ValidationReport::Line(note) << '\n';
    std::cout << "content_validator: " << root.string() << ": " << report.Problems().size() << " problem(s), "
              << report.Notes().size() << " note(s)"
              << (notes || report.Notes().empty() ? "" : " (--notes lists them)") << '\n';
    return report.Ok() ? 0 : 1;
}
