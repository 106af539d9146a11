#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace app_test
{

// A copy of the game's content at `root` (links would lead outside it, which the content system
// refuses) with a catalog that lacks the entry at `address`: a start-up that needs it stops, with
// every template and font still there to show why. False when the folder could not be made.
inline bool MakeContentWithout(const std::filesystem::path& root, const std::string& address)
{
    namespace fs = std::filesystem;
    const fs::path game(GAME_CONTENT_DIR);
    std::error_code error;
    fs::create_directories(root, error);
    if (error) return false;
    for (const fs::directory_entry& entry : fs::directory_iterator(game))
    {
        if (entry.path().filename() == "catalog.json") continue;
        fs::copy(entry.path(), root / entry.path().filename(), fs::copy_options::recursive, error);
        if (error) return false;
    }
    std::ifstream in(game / "catalog.json");
    nlohmann::json catalog = nlohmann::json::parse(in, nullptr, false);
    if (!catalog.is_object() || !catalog.contains("entries") || catalog["entries"].erase(address) != 1)
        return false;
    std::ofstream(root / "catalog.json") << catalog.dump(1);
    return fs::exists(root / "catalog.json");
}

} // namespace app_test
