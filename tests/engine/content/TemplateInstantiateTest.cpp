/*
 * Builds object trees from JSON templates and checks the result, the order of events and the
 * errors logged. RegisterTestComponents ties each type name to a function that copies plain
 * settings into the component at once and hands references to TemplateRefs with a callback. Those
 * callbacks run when the whole tree exists and before any Awake, so a component may refer to
 * objects listed after it. Awake and Start write to one shared recorder, which the fixture clears
 * before each test. Bad references, settings or component types are logged and left out, and the
 * rest of the tree is still made.
 */
#include "ContentTestSupport.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "support/EventRecorder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{

using engine::ComponentRegistry;
using engine::GameObject;
using engine::TemplateAsset;
using engine::TemplateRefs;
using engine::TemplateSettings;

// The components are created by the instantiator, so a test cannot pass them a recorder; they
// reach this shared one instead. It lives as long as the process and keeps its events until Clear
// is called.
testing_support::EventRecorder& Lifecycle()
{
    static testing_support::EventRecorder recorder;
    return recorder;
}

class TestProbe : public engine::Component
{
public:
    // The recorder joins the parts with ':', giving "awake:a". The label comes from the settings,
    // so the event also proves that they were applied before Awake.
    void Awake() override { Lifecycle().Record("awake", label); }
    void Start() override { Lifecycle().Record("start", label); }

    std::string label;
    int count = 0;
    engine::Color color;
};

class TestView : public engine::Component
{
public:
    // Writes "null" for a reference that was not set, so a wrong order shows up as a readable
    // event instead of a null dereference.
    void Awake() override
    {
        // References are in place before anything awakes.
        Lifecycle().Record("awake-view", closeBtn != nullptr ? closeBtn->Name() : "null",
                           closeProbe != nullptr ? closeProbe->label : "null");
    }
    void Start() override { Lifecycle().Record("start", "view"); }

    std::string title;
    // The pointers below are plain observers of objects in the tree and own nothing. They stay
    // null, and the lists empty, when a reference cannot be resolved.
    GameObject* closeBtn = nullptr;
    TestProbe* closeProbe = nullptr;
    TestProbe* firstProbe = nullptr;
    GameObject* self = nullptr;
    std::vector<GameObject*> items;
    std::vector<TestProbe*> probes;
    // Counts calls of the closeBtn callback only, so a reference that is resolved twice can be
    // noticed.
    int refCallbacks = 0;
};

// Registered without a settings function. It serves as a component that exists on an object but is
// not a TestProbe, so lookups by kind must pass over it or report it.
class Unrelated : public engine::Component
{
};

// May run any number of times, because registering a name again for the same type replaces the
// entry.
void RegisterTestComponents()
{
    ComponentRegistry::Register<TestProbe>("TestProbe",
                                           [](TestProbe& probe, const TemplateSettings& s, TemplateRefs&)
                                           {
                                               probe.label = s.GetString("label");
                                               // The fallback of -1 differs from the member's
                                               // initial 0, so a test can tell a setting that fell
                                               // back from one that was never read.
                                               probe.count = s.GetInt("count", -1);
                                               probe.color = s.GetColor("color", engine::Color::Black());
                                           });
    ComponentRegistry::Register<Unrelated>("Unrelated");
    ComponentRegistry::Register<TestView>(
        "TestView",
        [](TestView& view, const TemplateSettings& s, TemplateRefs& refs)
        {
            view.title = s.GetString("title");
            refs.BindObject(s, "closeBtn",
                            [&view](GameObject* object)
                            {
                                view.closeBtn = object;
                                ++view.refCallbacks;
                            });
            // The template argument fixes the kind of component the callback accepts. The JSON may
            // also name a component type, and that type must then fit this kind.
            refs.BindComponent<TestProbe>(s, "closeProbe",
                                          [&view](TestProbe* probe) { view.closeProbe = probe; });
            refs.BindComponent<TestProbe>(s, "firstProbe",
                                          [&view](TestProbe* probe) { view.firstProbe = probe; });
            refs.BindObject(s, "self", [&view](GameObject* object) { view.self = object; });
            // The whole array arrives in one call, in the order written in the JSON.
            refs.BindObjects(s, "items",
                             [&view](std::vector<GameObject*> objects) { view.items = std::move(objects); });
            refs.BindComponents<TestProbe>(
                s, "probes", [&view](std::vector<TestProbe*> probes) { view.probes = std::move(probes); });
        });
}

class TemplateInstantiateTest : public content_test::ContentSystemTestBase
{
protected:
    void SetUp() override
    {
        engine::Runtime::Reset();
        RegisterTestComponents();
        // Cleared last, after the runtime has been reset, so each test starts with an empty
        // record.
        Lifecycle().Clear();
    }
    void TearDown() override
    {
        engine::Runtime::Reset();
        content_test::ContentSystemTestBase::TearDown();
    }

    // The name "Test" is what error messages show as the template's name. The check is an EXPECT
    // because gtest's ASSERT macros can only be used in functions that return void.
    static std::shared_ptr<TemplateAsset> Parse(const char* json)
    {
        auto asset = TemplateAsset::FromText(json, "Test");
        EXPECT_NE(asset, nullptr);
        return asset;
    }
};

TEST_F(TemplateInstantiateTest, TemplateFromContentInstantiatesWithComponentsAndReferences)
{
    ASSERT_TRUE(engine::ContentSystem::Initialize(content_test::FixtureRoot("basic")));
    auto handle = engine::ContentSystem::LoadAsync<TemplateAsset>("SampleView");
    engine::ContentSystem::Pump();
    ASSERT_TRUE(handle.Succeeded());

    // The capture begins after the load, so the zero errors below speak for the instantiation
    // alone.
    testing_support::LogCapture log;
    GameObject* parent = GameObject::CreateUI("UIRoot");
    GameObject* root = engine::Instantiate(*handle.Result(), parent);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(log.ErrorCount(), 0u);
    EXPECT_EQ(root->Parent(), parent);
    EXPECT_EQ(root->Name(), "SampleView");
    EXPECT_EQ(root->Layer(), engine::LayerMask::NameToLayer("UI"));

    // The path starts below the root, so the root's own name is not part of it.
    GameObject* close = root->Find("Panel/CloseBtn");
    ASSERT_NE(close, nullptr);
    ASSERT_NE(close->GetRectTransform(), nullptr);
    EXPECT_EQ(close->GetRectTransform()->AnchoredPosition(), engine::Vector2(10, 20));
    EXPECT_EQ(close->GetRectTransform()->SizeDelta(), engine::Vector2(120, 80));
    auto* probe = close->GetComponent<TestProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->label, "close");
    EXPECT_EQ(probe->count, 3);

    auto* view = root->GetComponent<TestView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->title, "Hello");
    EXPECT_EQ(view->closeBtn, close);
    EXPECT_EQ(view->closeProbe, probe);
    // Equality of closeBtn alone would not reveal a repeated callback; the count does.
    EXPECT_EQ(view->refCallbacks, 1);
}

TEST_F(TemplateInstantiateTest, EverythingAwakesAfterTheTreeIsBuiltAndBeforeAnyStart)
{
    const auto asset = Parse(R"({ "name": "Root",
        "components": [ { "type": "TestView", "settings": { "closeBtn": { "ref": "B" },
                                                            "closeProbe": { "ref": "B", "component": "TestProbe" } } } ],
        "children": [ { "name": "A", "components": [ { "type": "TestProbe", "settings": { "label": "a" } } ] },
                      { "name": "B", "components": [ { "type": "TestProbe", "settings": { "label": "b" } } ] } ] })");
    GameObject* root = engine::Instantiate(*asset);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Parent(), nullptr);
    // The parent awakes before its children, and the children follow in JSON order. The first
    // event already contains "B" and "b", although B is the last object listed, so its creation
    // and its settings both came before the first Awake.
    EXPECT_EQ(Lifecycle().Events(), (std::vector<std::string>{"awake-view:B:b", "awake:a", "awake:b"}));
    // No Start has run up to here; the first frame runs them, in the same order as the Awakes.
    engine::Runtime::Frame(1.0f / 60.0f);
    EXPECT_EQ(Lifecycle().Events(), (std::vector<std::string>{"awake-view:B:b", "awake:a", "awake:b",
                                                              "start:view", "start:a", "start:b"}));
}

TEST_F(TemplateInstantiateTest, ReferenceFormsResolveAfterTheWholeTreeExists)
{
    // The view comes first, so every object it names is made after it.
    const auto asset = Parse(R"({ "name": "Root", "children": [
        { "name": "View", "components": [ { "type": "TestView", "settings": {
            "self": { "ref": "" },
            "firstProbe": { "ref": "List/Two" },
            "items": [ { "ref": "List/One" }, { "ref": "List/Two" } ],
            "probes": [ { "ref": "List/Two", "component": "TestProbe" }, { "ref": "List/One" } ] } } ] },
        { "name": "List", "children": [
            { "name": "One", "components": [ { "type": "TestProbe", "settings": { "label": "one" } } ] },
            { "name": "Two", "components": [ { "type": "Unrelated" },
                                             { "type": "TestProbe", "settings": { "label": "two" } } ] } ] } ] })");
    testing_support::LogCapture log;
    GameObject* root = engine::Instantiate(*asset);
    EXPECT_EQ(log.ErrorCount(), 0u);
    auto* view = root->Find("View")->GetComponent<TestView>();
    // An empty path means the template's root, not the object that holds the reference. "List/One"
    // is likewise looked up from the root, since View has no such child.
    EXPECT_EQ(view->self, root);
    ASSERT_NE(view->firstProbe, nullptr);
    // Two lists an Unrelated before its probe. A reference that names no component type takes the
    // first one of the wanted kind, so Unrelated is passed over.
    EXPECT_EQ(view->firstProbe->label, "two");
    EXPECT_EQ(view->items, (std::vector<GameObject*>{root->Find("List/One"), root->Find("List/Two")}));
    ASSERT_EQ(view->probes.size(), 2u);
    // The results follow the array and not the tree, where One comes before Two. The two entries
    // also mix the forms with and without a component name.
    EXPECT_EQ(view->probes[0]->label, "two");
    EXPECT_EQ(view->probes[1]->label, "one");
}

TEST_F(TemplateInstantiateTest, BadReferencesAreLoggedAndLeftUnset)
{
    struct Case
    {
        const char* settings;
        const char* logged;
    };
    // The closeProbe cases fail at different steps: "Ghost" is not registered, "TestProbe" is
    // registered but not on Panel, "Unrelated" is on Panel but is no TestProbe, and with no name
    // given nothing on Panel fits. A reference object with an additional key is refused as a
    // whole.
    const Case cases[] = {
        {R"("closeBtn": { "ref": "Nope/Gone" })", "no object at 'Nope/Gone'"},
        {R"("closeBtn": "Panel")", "must be { \"ref\": \"path\" }"},
        {R"("closeBtn": { "ref": "Panel", "extra": 1 })", "must be { \"ref\": \"path\" }"},
        {R"("closeProbe": { "ref": "Panel", "component": "Ghost" })", "unknown component type 'Ghost'"},
        {R"("closeProbe": { "ref": "Panel", "component": "TestProbe" })", "has no 'TestProbe' component"},
        {R"("closeProbe": { "ref": "Panel", "component": "Unrelated" })", "is not of the kind of component"},
        {R"("closeProbe": { "ref": "Panel" })", "has no component of the kind"},
        {R"("items": { "ref": "Panel" })", "must be an array of references"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.settings);
        // Each case becomes the settings of the root's TestView, and Panel always exists with a
        // single Unrelated, so the setting under test is the only thing that changes.
        const std::string json =
            std::string(R"({ "name": "Root", "components": [ { "type": "TestView", "settings": { )") +
            c.settings +
            R"( } } ], "children": [ { "name": "Panel", "components": [ { "type": "Unrelated" } ] } ] })";
        const auto asset = TemplateAsset::FromText(json, "Refs");
        ASSERT_NE(asset, nullptr);
        testing_support::LogCapture log;
        GameObject* root = engine::Instantiate(*asset);
        // A bad reference costs only that reference; the tree is still returned.
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(log.HasError(c.logged));
        // Every message must also say where the setting stands: template, object and component
        // type.
        EXPECT_TRUE(log.HasError("Template 'Refs' object 'Root' component 'TestView'"));
        auto* view = root->GetComponent<TestView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->closeBtn, nullptr);
        EXPECT_EQ(view->closeProbe, nullptr);
        EXPECT_TRUE(view->items.empty());
        GameObject::Destroy(root);
    }
}

TEST_F(TemplateInstantiateTest, ABrokenReferenceOfAContentTemplateNamesItsFileOnce)
{
    content_test::TempContent content;
    // The template comes from a catalog file here, unlike those made by Parse, so the error can
    // end with the path of the file to correct.
    content.WriteCatalog(R"("Broken": { "file": "templates/BrokenView.json", "type": "Template" })");
    content.WriteFile("templates/BrokenView.json",
                      R"({ "name": "Root", "components": [ { "type": "TestView", "settings": {
                             "closeBtn": { "ref": "Nope/Gone" } } } ] })");
    ASSERT_TRUE(engine::ContentSystem::Initialize(content.Root()));
    auto handle = engine::ContentSystem::LoadAsync<TemplateAsset>("Broken");
    engine::ContentSystem::Pump();
    ASSERT_TRUE(handle.Succeeded());
    // Started after the load and kept over all the instantiations, so the count below covers every
    // copy.
    testing_support::LogCapture log;
    // A pooled view is made from one template again and again.
    for (int i = 0; i < 3; ++i)
    {
        GameObject* root = engine::Instantiate(*handle.Result());
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->GetComponent<TestView>()->closeBtn, nullptr);
        GameObject::Destroy(root);
    }
    // Three copies are made and each leaves closeBtn null, but the same broken reference is
    // reported once per template, not once per copy.
    EXPECT_EQ(log.ErrorCount(), 1u);
    EXPECT_TRUE(log.HasError("no object at 'Nope/Gone' in the template (in templates/BrokenView.json)"));
    handle.Release();
}

TEST_F(TemplateInstantiateTest, UnknownComponentTypeIsSkippedTheObjectStillMade)
{
    const auto asset = Parse(R"({ "name": "Root", "children": [ { "name": "Btn", "components": [
        { "type": "Hologram", "settings": { "x": 1 } },
        { "type": "Transform" },
        { "type": "TestProbe", "settings": { "label": "kept" } } ] } ] })");
    testing_support::LogCapture log;
    GameObject* root = engine::Instantiate(*asset);
    ASSERT_NE(root, nullptr);
    // The message gives the object's name as well as the type, because a type name alone would not
    // say which entry was skipped.
    EXPECT_TRUE(log.HasError("Template 'Test' object 'Btn': unknown component type 'Hologram'; skipped"));
    EXPECT_TRUE(log.HasError("a 'Transform' cannot be added"));
    GameObject* button = root->Find("Btn");
    ASSERT_NE(button, nullptr);
    // The probe is listed after two refused entries, so this shows that a refusal does not end the
    // reading of the component list.
    ASSERT_NE(button->GetComponent<TestProbe>(), nullptr);
    EXPECT_EQ(button->GetComponent<TestProbe>()->label, "kept");
    EXPECT_EQ(button->Components().size(), 2u); // the transform and the probe
}

TEST_F(TemplateInstantiateTest, WrongTypedSettingIsLoggedAndDefaulted)
{
    const auto asset = Parse(R"({ "name": "Root", "children": [ { "name": "Btn", "components": [
        { "type": "TestProbe", "settings": { "label": 5, "count": "three", "color": "#00FF00" } } ] } ] })");
    testing_support::LogCapture log;
    GameObject* root = engine::Instantiate(*asset);
    auto* probe = root->Find("Btn")->GetComponent<TestProbe>();
    EXPECT_TRUE(log.HasError("Template 'Test' object 'Btn' component 'TestProbe' member 'label'"));
    EXPECT_TRUE(log.HasError("Template 'Test' object 'Btn' component 'TestProbe' member 'count'"));
    // Neither wrong value is converted: the number 5 does not become "5", and "three" gives the
    // fallback -1 instead of the member's initial 0.
    EXPECT_EQ(probe->label, "");
    EXPECT_EQ(probe->count, -1);
    // "#00FF00" holds the bytes 0, 255 and 0, which become 0, 1 and 0; with no alpha digits given,
    // alpha is 1.
    EXPECT_EQ(probe->color, engine::Color(0, 1, 0, 1));
}

TEST_F(TemplateInstantiateTest, ObjectFlagsTransformsAndDisabledComponents)
{
    const auto asset = Parse(R"({ "name": "Root", "children": [
        { "name": "Hidden", "active": false, "tag": "Secret",
          "components": [ { "type": "TestProbe", "settings": { "label": "hidden" } } ] },
        { "name": "Off", "components": [ { "type": "TestProbe", "enabled": false, "settings": { "label": "off" } } ] },
        { "name": "Moved", "transform": { "position": [1, 2, 3], "rotation": 90, "scale": [2, 3] } },
        { "name": "Lost", "layer": "NoSuchLayer" },
        { "name": "Panel", "ui": true, "transform": { "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1],
                                                      "sizeDelta": [-20, -40] } } ] })");
    testing_support::LogCapture log;
    GameObject* root = engine::Instantiate(*asset);

    GameObject* hidden = root->Find("Hidden");
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_EQ(hidden->Tag(), "Secret");
    // The component exists on the inactive object, but its Awake has not run.
    EXPECT_FALSE(hidden->GetComponent<TestProbe>()->IsAwakened());
    EXPECT_FALSE(root->Find("Off")->GetComponent<TestProbe>()->Enabled());

    engine::Transform* moved = root->Find("Moved")->GetTransform();
    EXPECT_EQ(moved->LocalPosition(), engine::Vector3(1, 2, 3));
    // A single number is a rotation about z in degrees. The comparison leaves room for rounding.
    EXPECT_NEAR(moved->LocalEulerAngles().z, 90.0f, 1e-3f);
    // With two numbers given, z keeps a scale of 1 and does not become 0.
    EXPECT_EQ(moved->LocalScale(), engine::Vector3(2, 3, 1));

    EXPECT_TRUE(log.HasError("unknown layer 'NoSuchLayer'"));
    // An unknown layer name is logged and the object is left on layer 0.
    EXPECT_EQ(root->Find("Lost")->Layer(), 0);

    engine::RectTransform* panel = root->Find("Panel")->GetRectTransform();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->AnchorMax(), engine::Vector2(1, 1));
    EXPECT_EQ(panel->Pivot(), engine::Vector2(0, 1));
    EXPECT_EQ(panel->SizeDelta(), engine::Vector2(-20, -40));
    EXPECT_EQ(panel->AnchoredPosition(), engine::Vector2(0, 0)); // the pivot did not move it
    // Moved lacks the "ui" flag that Panel has, so it gets an ordinary transform.
    EXPECT_EQ(root->Find("Moved")->GetRectTransform(), nullptr);
}

TEST(ComponentRegistryTest, NameTakenByAnotherTypeIsRefused)
{
    // This test has no fixture to register the types, so it does so itself and does not depend on
    // other tests having run first.
    RegisterTestComponents();
    testing_support::LogCapture log;
    EXPECT_FALSE(ComponentRegistry::Register<Unrelated>("TestProbe"));
    EXPECT_TRUE(log.HasError("'TestProbe' is already taken"));
    EXPECT_TRUE(ComponentRegistry::Register<TestProbe>("TestProbe")); // same type: replaced
    // RegisterTestComponents does not add this name, so the registry must know it on its own.
    EXPECT_TRUE(ComponentRegistry::Has("RectTransform"));
    // Other tests rely on "Hologram" being unknown, so it must not be registered anywhere.
    EXPECT_FALSE(ComponentRegistry::Has("Hologram"));
    // The accepted call above replaced TestProbe's entry with one that has no settings function.
    // The registry is shared by the whole process, so the full entries are put back; otherwise
    // later users would get probes with empty labels.
    RegisterTestComponents();
}

} // namespace
