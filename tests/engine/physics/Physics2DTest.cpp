/*
 * Exercises the 2D physics through real game objects: how bodies move, when shapes overlap, and
 * which enter and exit calls a contact produces. The fixture starts a headless app for each test,
 * and Make builds an object with a shape, an optional body and a ContactLog that writes into one
 * list shared by the whole test. Tests advance time by whole frames through the app or by direct
 * Simulate calls. They then compare numbers or the exact list of lines, so the order of the
 * contact calls is checked along with their number.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::Rigidbody2D;
using engine::RigidbodyConstraints2D;
using engine::Vector2;
using engine::Vector3;

// Writes every contact its object hears as "<event> <other object>".
class ContactLog : public engine::Component, public engine::IContact2DReceiver
{
public:
    void OnTriggerEnter2D(Collider2D& other) override { Add("trigger+", other); }
    void OnTriggerExit2D(Collider2D& other) override { Add("trigger-", other); }
    void OnCollisionEnter2D(const engine::Collision2D& collision) override
    {
        // The record is copied, so a test can look at it after the step has ended.
        collisions.push_back(collision);
        Add("collision+", *collision.otherCollider);
    }
    void OnCollisionExit2D(const engine::Collision2D& collision) override
    {
        Add("collision-", *collision.otherCollider);
    }

    void Add(const char* what, const Collider2D& other)
    {
        // The listener's name comes first and the other object's last, so one contact between two
        // logged objects gives two mirrored lines.
        if (lines != nullptr)
            lines->push_back(GetGameObject()->Name() + " " + what + " " + other.GetGameObject()->Name());
    }

    // Not owned; Make points it at the fixture's list, and a log without a list writes no lines.
    std::vector<std::string>* lines = nullptr;
    std::vector<engine::Collision2D> collisions;
};

class Physics2DTest : public ::testing::Test
{
protected:
    void SetUp() override { m_App = std::make_unique<testing_support::HeadlessApp>(); }
    // Ends the app while m_Lines still exists. Members are destroyed in reverse order of
    // declaration, so without this the list would go first, and an exit call during the app's
    // shutdown could write to a dead vector.
    void TearDown() override { m_App.reset(); }

    template <class Shape>
    GameObject* Make(const std::string& name, Vector2 at, bool body, bool trigger = false)
    {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition({at.x, at.y, 0.0f});
        // Gravity is off so that a body moves only by the velocity its test gives it. An object
        // made without a body stays static.
        if (body) object->AddComponent<Rigidbody2D>()->SetGravityScale(0.0f);
        object->AddComponent<Shape>()->SetIsTrigger(trigger);
        object->AddComponent<ContactLog>()->lines = &m_Lines;
        return object;
    }

    static Vector2 Where(const GameObject* object)
    {
        const Vector3 at = object->GetTransform()->Position();
        return {at.x, at.y};
    }

    std::unique_ptr<testing_support::HeadlessApp> m_App;
    std::vector<std::string> m_Lines;
};

TEST_F(Physics2DTest, BodiesFallAndMoveByTheirVelocityOnTheFixedSteps)
{
    Physics2D::SetGravity({0.0f, -10.0f});
    GameObject* falling = GameObject::Create("Falling");
    falling->GetTransform()->SetPosition({0.0f, 10.0f, 0.0f});
    auto* body = falling->AddComponent<Rigidbody2D>();
    // One second of frames is 50 fixed steps of 0.02 s (semi-implicit Euler: v lands first).
    m_App->RunFrames(60);
    EXPECT_NEAR(body->Velocity().y, -10.0f, 1e-4f);
    // After step n the speed is 0.2 * n, and the step moves the body by 0.02 times that. The drop
    // is 0.004 * (1 + 2 + ... + 50) = 0.004 * 1275 = 5.1, so the body ends near y = 4.9.
    EXPECT_NEAR(Where(falling).y, 10.0f - 10.0f * 0.02f * 0.02f * (50.0f * 51.0f / 2.0f), 1e-3f);

    // Frozen axes and rotation keep still; a force acts for one step only, divided by the mass.
    body->SetGravityScale(0.0f);
    // Clears the speed of 10 left over from the fall, which would otherwise mix with the effect of
    // the force.
    body->SetVelocity({0.0f, 0.0f});
    body->SetMass(2.0f);
    body->SetConstraints(RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation);
    body->SetAngularVelocity(90.0f);
    body->AddForce({4.0f, 3.0f});
    const Vector2 before = Where(falling);
    Physics2D::Simulate(0.02f);
    Physics2D::Simulate(0.02f);
    // A force of 4 on a mass of 2 accelerates by 2, which adds 0.04 in one step of 0.02 s. Had the
    // force lasted into the second step, this would be 0.08.
    EXPECT_FLOAT_EQ(body->Velocity().x, 0.04f);
    EXPECT_FLOAT_EQ(body->Velocity().y, 0.0f);
    // The speed is updated before the position, so the first step already moves at 0.04 and both
    // steps add the same distance, 0.0016 in all.
    EXPECT_NEAR(Where(falling).x - before.x, 2 * 0.04f * 0.02f, 1e-6f);
    EXPECT_FLOAT_EQ(Where(falling).y, before.y);
    EXPECT_FLOAT_EQ(body->Rotation(), 0.0f);
}

TEST_F(Physics2DTest, AMassOfZeroOrLessIsRefused)
{
    auto* body = GameObject::Create("Body")->AddComponent<Rigidbody2D>();
    testing_support::LogCapture log;
    for (float bad : {0.0f, -1.0f})
        body->SetMass(bad);
    // A refused value leaves the starting mass of 1 in place, and each of the two attempts logs
    // one error.
    EXPECT_FLOAT_EQ(body->Mass(), 1.0f);
    EXPECT_EQ(log.ErrorCount(), 2u);
}

TEST_F(Physics2DTest, ShapesOverlapOnlyWhenTheyCrossNotWhenTheyTouch)
{
    // The diagonal rows tell the shapes apart. Circles at (0.8, 0.8) have centres about 1.13
    // apart, more than the two radii together, so they miss, while boxes at (0.9, 0.9) still cross
    // by 0.1 on both axes. For a box and a circle the nearest corner decides: it is about 0.57
    // from the circle's centre at an offset of 0.9, a miss, and about 0.28 at 0.7, a hit.
    struct Case
    {
        bool boxA, boxB;
        Vector2 b;
        bool overlap;
    };
    // Unit boxes (half size 0.5) and circles of radius 0.5, the first at the origin.
    const std::vector<Case> cases{
        {true, true, {0.9f, 0.9f}, true},    {true, true, {1.0f, 0.0f}, false},
        {true, true, {1.2f, 0.0f}, false},   {false, false, {0.9f, 0.0f}, true},
        {false, false, {0.8f, 0.8f}, false}, {true, false, {0.9f, 0.0f}, true},
        {true, false, {0.9f, 0.9f}, false},  {false, true, {0.7f, 0.7f}, true},
    };
    for (const Case& c : cases)
    {
        GameObject* a = GameObject::Create("A");
        GameObject* b = GameObject::Create("B");
        b->GetTransform()->SetPosition({c.b.x, c.b.y, 0.0f});
        Collider2D* first = c.boxA ? static_cast<Collider2D*>(a->AddComponent<BoxCollider2D>())
                                   : static_cast<Collider2D*>(a->AddComponent<CircleCollider2D>());
        Collider2D* second = c.boxB ? static_cast<Collider2D*>(b->AddComponent<BoxCollider2D>())
                                    : static_cast<Collider2D*>(b->AddComponent<CircleCollider2D>());
        EXPECT_EQ(Collider2D::Overlap(*first, *second), c.overlap)
            << c.boxA << c.boxB << " at " << c.b.x << "," << c.b.y;
        // The answer must not depend on which shape comes first, which matters most for the mixed
        // pairs.
        EXPECT_EQ(Collider2D::Overlap(*second, *first), c.overlap);
        GameObject::Destroy(a);
        GameObject::Destroy(b);
    }
    // Shapes grow with the object's scale.
    GameObject* big = GameObject::Create("Big");
    // A scale of 3 makes the radius 1.5. The box at 1.8 starts at x = 1.3, so the two cross by
    // 0.2; unscaled, there would be a gap of 0.8.
    big->GetTransform()->SetLocalScale({3.0f, 3.0f, 1.0f});
    auto* wide = big->AddComponent<CircleCollider2D>();
    GameObject* far = GameObject::Create("Far");
    far->GetTransform()->SetPosition({1.8f, 0.0f, 0.0f});
    EXPECT_TRUE(Collider2D::Overlap(*wide, *far->AddComponent<BoxCollider2D>()));
}

TEST_F(Physics2DTest, ATriggerHearsEnterAndExitOnceAsABodyPassesThrough)
{
    Make<BoxCollider2D>("Gate", {0.0f, 0.0f}, false, true);
    Make<BoxCollider2D>("Wall", {0.0f, 0.2f}, false);
    // The wall sits 0.2 higher but still spans y = 0, so the ball overlaps both boxes over the
    // same stretch, from x = -1 to 1. Both contacts therefore begin in one step and end in one
    // step, and the gate is told first because it was made first. Two seconds at speed 5 carry the
    // ball to about x = 7, well clear; the wall reports the collision but does not stop it.
    GameObject* ball = Make<CircleCollider2D>("Ball", {-3.0f, 0.0f}, true);
    ball->GetComponent<Rigidbody2D>()->SetVelocity({5.0f, 0.0f});
    m_App->RunFrames(120);
    // The two static shapes overlap, and are never paired; the ball meets both.
    EXPECT_EQ(m_Lines,
              (std::vector<std::string>{"Gate trigger+ Ball", "Ball trigger+ Gate", "Wall collision+ Ball",
                                        "Ball collision+ Wall", "Gate trigger- Ball", "Ball trigger- Gate",
                                        "Wall collision- Ball", "Ball collision- Wall"}));
    EXPECT_EQ(Physics2D::ContactCount(), 0u);
}

TEST_F(Physics2DTest, ACollisionRecordNamesBothSidesAndTheirRelativeVelocity)
{
    GameObject* left = Make<BoxCollider2D>("Left", {0.0f, 0.0f}, true);
    // Unit boxes half a unit apart already overlap, so a single step is enough to begin the
    // contact.
    GameObject* right = Make<BoxCollider2D>("Right", {0.5f, 0.0f}, true);
    left->GetComponent<Rigidbody2D>()->SetVelocity({1.0f, 0.0f});
    Physics2D::Simulate(0.02f);
    const auto& heard = right->GetComponent<ContactLog>()->collisions;
    ASSERT_EQ(heard.size(), 1u);
    // The record is written from the listener's side: collider and rigidbody are its own, while
    // the two "other" fields and gameObject belong to the object it met.
    EXPECT_EQ(heard[0].collider, right->GetComponent<Collider2D>());
    EXPECT_EQ(heard[0].otherCollider, left->GetComponent<Collider2D>());
    EXPECT_EQ(heard[0].rigidbody, right->GetComponent<Rigidbody2D>());
    EXPECT_EQ(heard[0].otherRigidbody, left->GetComponent<Rigidbody2D>());
    EXPECT_EQ(heard[0].gameObject, left);
    // The value is the other body's velocity minus the listener's own: 1 - 0 = 1 for Right, and 0
    // - 1 = -1 for Left.
    EXPECT_FLOAT_EQ(heard[0].relativeVelocity.x, 1.0f);
    ASSERT_EQ(left->GetComponent<ContactLog>()->collisions.size(), 1u);
    EXPECT_FLOAT_EQ(left->GetComponent<ContactLog>()->collisions[0].relativeVelocity.x, -1.0f);
}

TEST_F(Physics2DTest, ADestroyedColliderEndsItsContactsAtOnceAndIsForgotten)
{
    Make<CircleCollider2D>("Zone", {0.0f, 0.0f}, false, true);
    GameObject* first = Make<CircleCollider2D>("First", {0.1f, 0.0f}, true);
    Make<CircleCollider2D>("Second", {-0.1f, 0.0f}, true);
    // A frame of 1/60 s is shorter than a fixed step of 0.02 s; two frames together are long
    // enough for one.
    m_App->RunFrames(2);
    ASSERT_EQ(m_Lines.size(), 6u); // zone with each, and the two bodies with each other
    m_Lines.clear();
    GameObject::Destroy(first);
    m_App->RunFrames(1);
    // Only the survivors hear the exit; the destroyed object gets no call of its own. Zone and
    // Second still overlap, so their contact adds no line.
    EXPECT_EQ(m_Lines, (std::vector<std::string>{"Zone trigger- First", "Second collision- First"}));
    m_Lines.clear();
    m_App->RunFrames(5);
    EXPECT_TRUE(m_Lines.empty());
    // Zone and Second remain, and of these only Second has a body.
    EXPECT_EQ(Physics2D::ColliderCount(), 2u);
    EXPECT_EQ(Physics2D::BodyCount(), 1u);
}

TEST_F(Physics2DTest, ContactsBegunInOneStepAreToldInTheCollidersOrder)
{
    // The names are out of alphabetical order, and B is made after the probe, so sorting by name
    // or always putting the probe last would fail the test.
    Make<BoxCollider2D>("C", {0.0f, 0.0f}, false, true);
    Make<BoxCollider2D>("A", {0.0f, 5.0f}, false, true);
    GameObject* probe = Make<BoxCollider2D>("Probe", {-5.0f, 0.0f}, true);
    Make<BoxCollider2D>("B", {0.0f, -5.0f}, false, true);
    // Grown at once over all three: the pairs are told as the colliders were made.
    probe->GetTransform()->SetPosition({0.0f, 0.0f, 0.0f});
    // At a height of 11 the probe spans y from -5.5 to 5.5 and so covers the boxes at 5 and -5 as
    // well as the one in the middle. The move and the growth both come before the step, so all
    // three contacts begin together.
    probe->GetComponent<BoxCollider2D>()->SetSize({1.0f, 11.0f});
    Physics2D::Simulate(0.02f);
    // Within a pair the collider made earlier hears first, so the probe leads only against B.
    EXPECT_EQ(m_Lines,
              (std::vector<std::string>{"C trigger+ Probe", "Probe trigger+ C", "A trigger+ Probe",
                                        "Probe trigger+ A", "Probe trigger+ B", "B trigger+ Probe"}));
}

} // namespace
