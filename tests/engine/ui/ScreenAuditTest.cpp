/*
 * Builds small screens, audits them and checks which faults are reported: parts that cannot be
 * tapped or read, and parts that must be left out because they are masked, hidden or covered. Each
 * test creates its parts under a canvas, passes the canvas to Audit, which runs frames first, and
 * then picks out faults by part name and wording. The matching is done on text, so the audit's
 * paths and phrases are part of what is tested. Positions are offsets from the centre of a 1080 by
 * 1920 screen.
 */
#include "UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIText.h"
#include "support/ScreenAudit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using ui_test::UiTest;

namespace
{

// The faults that name a part, whatever they say of it.
std::vector<std::string> FaultsOf(const testing_support::ScreenAudit& audit, const std::string& part)
{
    std::vector<std::string> found;
    // The slash and the colon pin the whole last name of the path, so asking for Cover does not
    // also return the faults of Covered.
    for (const std::string& fault : audit.Faults())
        if (fault.find("/" + part + ":") != std::string::npos) found.push_back(fault);
    return found;
}

// False for an empty list, so a test that expects certain words also fails when the part has no
// fault at all.
bool Says(const std::vector<std::string>& faults, const std::string& words)
{
    return std::any_of(faults.begin(), faults.end(),
                       [&](const std::string& fault) { return fault.find(words) != std::string::npos; });
}

class ScreenAuditTest : public UiTest
{
protected:
    // The image gets no sprite. Marking it as flat colour tells the audit that this is meant;
    // otherwise each button would bring a "without a sprite" fault of its own.
    Button* MakeButton(const std::string& name, GameObject* parent, Vector2 position, Vector2 size)
    {
        Image* image = MakeImage(name, parent, position, size);
        image->SetFlatColor(true);
        return image->GetGameObject()->AddComponent<Button>();
    }
    UIText* MakeText(const std::string& name, GameObject* parent, Vector2 position, Vector2 size,
                     const std::string& text)
    {
        auto* label = MakeRect(name, parent, position, size)->AddComponent<UIText>();
        label->SetFontSize(40.0f);
        label->SetText(text);
        return label;
    }
    // Runs two frames before checking, so the audit looks at a screen the engine has already
    // processed and not at objects just created. Call it after the last change to the scene.
    testing_support::ScreenAudit Audit(GameObject* root)
    {
        Backend().RunFrames(2);
        testing_support::ScreenAudit audit;
        audit.Check("Screen", *root);
        return audit;
    }
};

TEST_F(ScreenAuditTest, AScreenAPlayerCanUseHasNoFault)
{
    GameObject* canvas = MakeCanvas("Canvas");
    MakeButton("Ok", canvas, {0, 0}, {300, 120});
    MakeText("Caption", canvas, {0, 300}, {600, 80}, "Daily tasks");
    // A dim behind everything, flat on purpose.
    Image* dim = MakeImage("Dim", canvas, {0, -600}, {1080, 200});
    dim->SetFlatColor(true);
    dim->SetRaycastTarget(false);

    const testing_support::ScreenAudit audit = Audit(canvas);
    // The message is evaluated only when the check fails, and then the list has at least one
    // entry, so front() is valid.
    EXPECT_TRUE(audit.Faults().empty()) << audit.Faults().front();
    EXPECT_EQ(audit.TapTargets(), 1);
    EXPECT_EQ(audit.Texts(), 1);
    // The button's own image and the dim; the caption counts as a text.
    EXPECT_EQ(audit.Images(), 2);
}

TEST_F(ScreenAuditTest, ReportsWhatAPlayerCannotTapOrRead)
{
    GameObject* canvas = MakeCanvas("Canvas");
    MakeButton("Covered", canvas, {0, 0}, {300, 120});
    // Drawn later, so on top: it takes the tap meant for the button below.
    Image* cover = MakeImage("Cover", canvas, {0, 0}, {400, 200});
    cover->SetFlatColor(true);
    // Spans 600 to 800 across, while the screen ends at 540, so no part of it can be reached.
    MakeButton("OffScreen", canvas, {700, 0}, {200, 120});
    // At font size 40 the box is too narrow for the caption on one line and too low for a second.
    MakeText("Long", canvas, {0, 400}, {120, 50}, "A caption far too long for its little box");
    MakeText("Empty", canvas, {0, 600}, {300, 50}, "");
    MakeImage("NoSprite", canvas, {0, -400}, {100, 100});

    const testing_support::ScreenAudit audit = Audit(canvas);
    EXPECT_TRUE(Says(FaultsOf(audit, "Covered"), "taken by Canvas/Cover"));
    EXPECT_TRUE(Says(FaultsOf(audit, "OffScreen"), "off the screen"));
    EXPECT_TRUE(Says(FaultsOf(audit, "Long"), "runs out of its box"));
    EXPECT_TRUE(Says(FaultsOf(audit, "Empty"), "empty text"));
    EXPECT_TRUE(Says(FaultsOf(audit, "NoSprite"), "without a sprite"));
    // Lying on top of a button is reported against the button, not against the image that covers
    // it.
    EXPECT_TRUE(FaultsOf(audit, "Cover").empty());
}

TEST_F(ScreenAuditTest, PartsScrolledOutOfAMaskAndHiddenPartsAreLeftOut)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* view = MakeRect("View", canvas, {0, 0}, {400, 400});
    view->AddComponent<RectMask2D>();
    MakeButton("Shown", view, {0, 0}, {200, 100});
    // Lies from -750 to -650, below the mask's lower edge at -200 but still on the screen, so only
    // the mask can be the reason to leave it out.
    MakeButton("ScrolledOut", view, {0, -700}, {200, 100});
    // Has no sprite, so it would be a fault if it were active.
    MakeImage("Hidden", canvas, {0, 700}, {100, 100})->GetGameObject()->SetActive(false);
    Button* locked = MakeButton("Locked", canvas, {0, 700}, {200, 100});
    // A button that takes no taps loses nothing by being covered, so the image placed over it
    // below must raise no fault.
    locked->SetInteractable(false);
    MakeImage("OverLocked", canvas, {0, 700}, {300, 300})->SetFlatColor(true);
    // A pooled number parked by a scale of zero, its text empty until it is used.
    MakeText("Parked", canvas, {0, -700}, {300, 60}, "")->GetTransform()->SetLocalScale(Vector3::Zero());

    const testing_support::ScreenAudit audit = Audit(canvas);
    EXPECT_TRUE(audit.Faults().empty()) << audit.Faults().front();
    // Only Shown counts: ScrolledOut is masked away and Locked is not interactable.
    EXPECT_EQ(audit.TapTargets(), 1);
}

TEST_F(ScreenAuditTest, WhatAnOpaquePageOfAHigherCanvasHidesIsNotOnShow)
{
    GameObject* canvas = MakeCanvas("Canvas");
    MakeButton("UnderPage", canvas, {0, 0}, {300, 120});
    // Left empty so that it would be reported if the audit took it to be on show.
    MakeText("TextUnderPage", canvas, {0, 150}, {300, 60}, "");
    MakeButton("HalfUnder", canvas, {350, 0}, {300, 120});
    MakeButton("UnderSeeThrough", canvas, {0, -500}, {300, 120});
    // A page on its own canvas drawn over the first: opaque over the top two parts, half over the
    // third; a see-through dim over the fourth.
    GameObject* layer = MakeRect("Layer", canvas, {0, 0}, {1080, 1920});
    auto* sorting = layer->AddComponent<Canvas>();
    sorting->SetOverrideSorting(true);
    // Lifts the whole layer above the first canvas, whose buttons would otherwise be compared by
    // their place in the tree alone.
    sorting->SetSortingOrder(1);
    // Covers -400 to 400 across and -150 to 350 up. UnderPage and TextUnderPage lie wholly inside;
    // HalfUnder runs from 200 to 500, so part of it still shows while its centre at 350 is
    // covered.
    Image* page = MakeImage("Page", layer, {0, 100}, {800, 500});
    page->SetFlatColor(true);
    Image* dim = MakeImage("Dim", layer, {0, -500}, {800, 200});
    dim->SetFlatColor(true);
    dim->SetColor({0.0f, 0.0f, 0.0f, 0.5f});

    const testing_support::ScreenAudit audit = Audit(canvas);
    EXPECT_TRUE(FaultsOf(audit, "UnderPage").empty());
    EXPECT_TRUE(FaultsOf(audit, "TextUnderPage").empty());
    EXPECT_TRUE(Says(FaultsOf(audit, "HalfUnder"), "taken by Canvas/Layer/Page"));
    // The button still shows through the half-transparent dim, so the player sees something that
    // cannot be tapped, and that stays a fault.
    EXPECT_TRUE(Says(FaultsOf(audit, "UnderSeeThrough"), "taken by Canvas/Layer/Dim"));
}

} // namespace
