/*
 * Runs the content system and the drawing in small, separate steps: start and stop alone, then
 * with a template instantiated, with and without frames, in a window and headless, and last with
 * single draw items put straight into the draw list. Apart from the start of the content system
 * nothing is asserted, so a test passes if its steps run through.
 */
#include "SampleContent.h"
#include "SdlFixture.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/ui/UIContent.h"
#include "engine/ui/TextLayout.h"
#include <gtest/gtest.h>
namespace sdl_test {
class TmpProbe : public SdlFixture {};
TEST_F(TmpProbe, A_ContentOnly) {
    // A local, so it is destroyed after the Shutdown at the end of the body and its folder path
    // stays valid for the whole session.
    SampleContent content;
    engine::UIContent::Register();
    ASSERT_TRUE(engine::ContentSystem::Initialize(content.Root()));
    Backend().RunFrames(2);
    engine::ContentSystem::Shutdown();
}
TEST_F(TmpProbe, B_Instantiate) {
    SampleContent content;
    engine::UIContent::Register();
    ASSERT_TRUE(engine::ContentSystem::Initialize(content.Root()));
    auto asset = engine::ContentSystem::LoadSync<engine::TemplateAsset>("SampleScreen").Result();
    engine::Instantiate(*asset);
    Backend().RunFrames(2);
    engine::ContentSystem::Shutdown();
}
// Same steps as B without the two frames, so a difference between the two comes from running
// frames.
TEST_F(TmpProbe, C_InstantiateNoFrames) {
    SampleContent content;
    engine::UIContent::Register();
    ASSERT_TRUE(engine::ContentSystem::Initialize(content.Root()));
    auto asset = engine::ContentSystem::LoadSync<engine::TemplateAsset>("SampleScreen").Result();
    engine::Instantiate(*asset);
    engine::ContentSystem::Shutdown();
}
TEST(TmpProbeHeadless, D_NoWindow) {
    // Declared first and therefore destroyed last, after the content system has been shut down and
    // the content object is gone.
    testing_support::HeadlessApp app;
    SampleContent content;
    engine::UIContent::Register();
    ASSERT_TRUE(engine::ContentSystem::Initialize(content.Root()));
    auto asset = engine::ContentSystem::LoadSync<engine::TemplateAsset>("SampleScreen").Result();
    engine::Instantiate(*asset);
    app.RunFrames(2);
    engine::ContentSystem::Shutdown();
}
}
namespace sdl_test {
// Builds a text item with one white run at (50, 500); text and size are what the callers vary.
static engine::DrawItem TextItem(const char* text, float size) {
    engine::DrawItem item; item.kind = engine::DrawItemKind::Text; item.objectName = "T";
    engine::DrawTextRun run; run.text = text; run.fontSize = size; run.origin = {50, 500}; run.color = engine::Color::White();
    item.runs.push_back(run); return item;
}
TEST_F(TmpProbe, E_MixedText) { engine::DrawList::Mutable().Add(TextItem("开始 Start", 30)); Backend().RunFrames(2); }
// Same size as the Chinese run below, so these two tests differ in their characters alone.
TEST_F(TmpProbe, F_Latin45) { engine::DrawList::Mutable().Add(TextItem("Idle Battle", 45)); Backend().RunFrames(2); }
TEST_F(TmpProbe, G_Chinese) { engine::DrawList::Mutable().Add(TextItem("挂机战斗", 45)); Backend().RunFrames(2); }
// Three vertices make one red triangle, half of a 100 x 100 square, and no text is involved.
TEST_F(TmpProbe, H_Quad) { engine::DrawItem item; item.kind = engine::DrawItemKind::Mesh; item.vertices = {{{0,0},{0,0},engine::Color::Red()},{{0,100},{0,1},engine::Color::Red()},{{100,100},{1,1},engine::Color::Red()}}; engine::DrawList::Mutable().Add(item); Backend().RunFrames(2); }
}
