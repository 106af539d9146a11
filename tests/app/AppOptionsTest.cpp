/*
 * Checks that debug drawing is off by default, is turned on by its switch and is named in the
 * usage text.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

bool Parse(std::vector<std::string> args, app::AppOptions& options)
{
    // The program name goes in before any pointer is taken, since inserting moves the strings and
    // would leave earlier pointers dangling.
    args.insert(args.begin(), "idlegame");
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    std::string error;
    return app::AppOptions::Parse(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(AppOptionsTest, DebugDrawingIsOffUnlessAskedFor)
{
    app::AppOptions options;
    ASSERT_TRUE(Parse({"--fixed-step"}, options));
    EXPECT_FALSE(options.debugDraw) << "a player's window shows no drawing aids";
    ASSERT_TRUE(Parse({"--debug-draw", "--frames", "3"}, options));
    EXPECT_TRUE(options.debugDraw);
    EXPECT_NE(app::AppOptions::Usage("idlegame").find("--debug-draw"), std::string::npos);
}

} // namespace
