/*
 * Keeps one process-wide world of enabled bodies and colliders and advances it step by step.
 * Components enter and leave through Add and Remove; the world holds plain pointers and owns none
 * of them, so a component must be removed before it goes away. Simulate moves the bodies, finds
 * the overlapping pairs and tells receivers how they differ from the pairs stored by the previous
 * step. Receivers may change the world while they run, so the loops that call them work on copies.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine
{
namespace
{

constexpr Vector2 DefaultGravity{0.0f, -9.81f};

// One overlapping pair, the collider registered first as a.
struct Contact
{
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    bool trigger = false;

    // The trigger flag is left out: switching it while two shapes overlap neither ends the contact
    // nor starts a new one. The exit is told by the flag of the last step in which they
    // overlapped.
    bool operator==(const Contact& other) const { return a == other.a && b == other.b; }
};

struct World
{
    Vector2 gravity = DefaultGravity;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<Contact> contacts;
    // Starts at 1; a collider that was never enabled still has order 0.
    std::uint64_t nextOrder = 1;
};

World& TheWorld()
{
    static World world;
    return world;
}

bool Before(const Contact& x, const Contact& y)
{
    if (x.a->Order() != y.a->Order()) return x.a->Order() < y.a->Order();
    return x.b->Order() < y.b->Order();
}

// A side without a body counts as standing still.
Vector2 VelocityOf(const Rigidbody2D* body)
{
    return body != nullptr ? body->Velocity() : Vector2{};
}

// Tells every receiver on self's object about the contact with other.
void Notify(Collider2D& self, Collider2D& other, bool trigger, bool enter)
{
    GameObject* object = self.GetGameObject();
    if (object == nullptr) return;
    const auto receivers = object->GetComponents<IContact2DReceiver>();
    if (receivers.empty()) return;
    Collision2D collision;
    // Trigger callbacks take only the other collider, so the rest is worked out for collisions
    // alone. The two sides see opposite velocities: with bodies moving at 3 and 1 along x, the
    // slower one is told 2 and the faster one -2.
    if (!trigger)
    {
        collision.collider = &self;
        collision.otherCollider = &other;
        collision.rigidbody = self.AttachedRigidbody();
        collision.otherRigidbody = other.AttachedRigidbody();
        collision.gameObject = other.GetGameObject();
        collision.relativeVelocity = VelocityOf(collision.otherRigidbody) - VelocityOf(collision.rigidbody);
    }
    for (IContact2DReceiver* receiver : receivers)
    {
        if (trigger && enter)
            receiver->OnTriggerEnter2D(other);
        else if (trigger)
            receiver->OnTriggerExit2D(other);
        else if (enter)
            receiver->OnCollisionEnter2D(collision);
        else
            receiver->OnCollisionExit2D(collision);
    }
}

void NotifyBoth(const Contact& contact, bool enter)
{
    Notify(*contact.a, *contact.b, contact.trigger, enter);
    Notify(*contact.b, *contact.a, contact.trigger, enter);
}

// Tests each pair once, as j starts after i: 4 colliders make 6 pairs. The work grows with the
// square of the count.
std::vector<Contact> Overlapping(const std::vector<Collider2D*>& colliders)
{
    std::vector<Contact> found;
    for (std::size_t i = 0; i < colliders.size(); ++i)
    {
        Collider2D* first = colliders[i];
        const bool firstHasBody = first->AttachedRigidbody() != nullptr;
        for (std::size_t j = i + 1; j < colliders.size(); ++j)
        {
            Collider2D* second = colliders[j];
            // Shapes of one body never touch themselves, and two static shapes are never asked.
            const Rigidbody2D* secondBody = second->AttachedRigidbody();
            if (!firstHasBody && secondBody == nullptr) continue;
            if (firstHasBody && secondBody == first->AttachedRigidbody()) continue;
            if (!Collider2D::Overlap(*first, *second)) continue;
            Contact contact{first, second, first->IsTrigger() || second->IsTrigger()};
            // Contact equality compares a with a and b with b, so a pair must come out the same
            // way round at each step; otherwise a lasting contact could look like an exit and a
            // new enter.
            if (second->Order() < first->Order()) std::swap(contact.a, contact.b);
            found.push_back(contact);
        }
    }
    std::sort(found.begin(), found.end(), Before);
    return found;
}

} // namespace

Vector2 Physics2D::Gravity()
{
    return TheWorld().gravity;
}

void Physics2D::SetGravity(Vector2 gravity)
{
    TheWorld().gravity = gravity;
}

void Physics2D::Step()
{
    Simulate(Time::FixedDeltaTime());
}

void Physics2D::Simulate(float dt)
{
    World& world = TheWorld();
    // Copies: a receiver may enable, disable or destroy bodies and colliders.
    const std::vector<Rigidbody2D*> bodies = world.bodies;
    for (Rigidbody2D* body : bodies)
        if (std::find(world.bodies.begin(), world.bodies.end(), body) != world.bodies.end())
            body->Step(dt, world.gravity);

    std::vector<Contact> now = Overlapping(world.colliders);
    // The new pairs are stored before any receiver runs, so a Remove or ContactCount called from
    // one works on this step's contacts.
    const std::vector<Contact> before = std::exchange(world.contacts, now);
    // A receiver may disable a collider: its pairs have ended then and are told no more.
    const auto live = [&world](const Contact& contact)
    {
        // Compares addresses only; the pointers of a removed collider are not followed here.
        const auto& colliders = world.colliders;
        return std::find(colliders.begin(), colliders.end(), contact.a) != colliders.end() &&
               std::find(colliders.begin(), colliders.end(), contact.b) != colliders.end();
    };
    for (const Contact& contact : now)
        if (std::find(before.begin(), before.end(), contact) == before.end() && live(contact))
            NotifyBoth(contact, true);
    for (const Contact& contact : before)
        if (std::find(now.begin(), now.end(), contact) == now.end() && live(contact))
            NotifyBoth(contact, false);
}

// Sends no exits, and components that are still enabled stay out of the world until they are added
// again. The order counter runs on, so earlier numbers are not given twice.
void Physics2D::Reset()
{
    World& world = TheWorld();
    world.bodies.clear();
    world.colliders.clear();
    world.contacts.clear();
    world.gravity = DefaultGravity;
}

std::size_t Physics2D::BodyCount()
{
    return TheWorld().bodies.size();
}

std::size_t Physics2D::ColliderCount()
{
    return TheWorld().colliders.size();
}

std::size_t Physics2D::ContactCount()
{
    return TheWorld().contacts.size();
}

void Physics2D::Add(Rigidbody2D* body)
{
    auto& bodies = TheWorld().bodies;
    // A body entered twice would move twice in one step.
    if (std::find(bodies.begin(), bodies.end(), body) == bodies.end()) bodies.push_back(body);
}

void Physics2D::Remove(Rigidbody2D* body)
{
    auto& bodies = TheWorld().bodies;
    bodies.erase(std::remove(bodies.begin(), bodies.end(), body), bodies.end());
}

void Physics2D::Add(Collider2D* collider)
{
    auto& colliders = TheWorld().colliders;
    // A collider entered twice would have its contacts reported twice.
    if (std::find(colliders.begin(), colliders.end(), collider) == colliders.end())
        colliders.push_back(collider);
}

void Physics2D::Remove(Collider2D* collider)
{
    World& world = TheWorld();
    world.colliders.erase(std::remove(world.colliders.begin(), world.colliders.end(), collider),
                          world.colliders.end());
    // Its contacts end now; the other side hears the exit while this collider still exists.
    std::vector<Contact> ended;
    // The pairs are taken out before anyone is told: the next Simulate has no record of them to
    // report again, and a receiver may change world.contacts during the loop below.
    std::erase_if(world.contacts,
                  [&](const Contact& contact)
                  {
                      if (contact.a != collider && contact.b != collider) return false;
                      ended.push_back(contact);
                      return true;
                  });
    for (const Contact& contact : ended)
    {
        Collider2D& other = contact.a == collider ? *contact.b : *contact.a;
        Notify(other, *collider, contact.trigger, false);
    }
}

std::uint64_t Physics2D::NextOrder()
{
    return TheWorld().nextOrder++;
}

} // namespace engine
