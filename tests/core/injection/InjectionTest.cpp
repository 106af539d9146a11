/*
 * Checks how a Context maps types to object pointers and how an Injector uses that map to fill the
 * members a class names in InjectMembers. Install enters an object under its exact runtime type,
 * and Member looks up the type of the pointer it is given, so a miss writes null and logs an
 * error. The context holds plain pointers to objects that the tests keep on the stack. The last
 * test checks compile-time markers and needs no context.
 */
#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "core/injection/Markers.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

using Injection::Context;
using Injection::Injector;

struct Clock1
{
    // Makes the type polymorphic, so typeid on a Clock1 reference to a DerivedClock yields
    // DerivedClock.
    virtual ~Clock1() = default;
};
struct DerivedClock : Clock1
{
};
struct Pool
{
    int id = 0;
};

// A base with its own injected member and a leaf adding another.
class Base : public Injection::IInjectable
{
public:
    void InjectMembers(Injector& injector) override { injector.Member(m_Clock); }
    // The junk start value lets a test tell a null written by injection from a member that was
    // never touched.
    Clock1* m_Clock = reinterpret_cast<Clock1*>(0x1); // overwritten by injection
};

class Leaf : public Base
{
public:
    void InjectMembers(Injector& injector) override
    {
        // This override replaces the base version, so without the call m_Clock would keep its junk
        // start value.
        Base::InjectMembers(injector);
        injector.Member(m_Pool);
        injector.Member(m_Context);
    }
    Pool* m_Pool = nullptr;
    Context* m_Context = nullptr;
};

TEST(InjectionTest, ContextHoldsItselfAndExactTypes)
{
    Context context;
    EXPECT_EQ(context.Get<Context>(), &context);
    EXPECT_EQ(context.Get(typeid(Context)), &context);

    Clock1 first, second;
    DerivedClock derived;
    // first and second share the key Clock1, so second replaces first, while derived gets an entry
    // of its own.
    context.Install({&first, &second, &derived});
    EXPECT_EQ(context.Get<Clock1>(), &second) << "the last one of a type wins";
    EXPECT_EQ(context.Get<DerivedClock>(), &derived);

    context.Uninstall(&first); // removes the entry of the type, whatever it holds
    testing_support::LogCapture log;
    // The two lookups treat a miss differently: the one taking a typeid logs and returns null, the
    // template one throws.
    EXPECT_EQ(context.Get(typeid(Clock1)), nullptr);
    ASSERT_EQ(log.ErrorCount(), 1u);
    // rfind limited to position 0 is a prefix test: it returns 0 only if the message starts with
    // this text.
    EXPECT_EQ(log.Errors()[0].rfind("_objectsMap 找不到type：", 0), 0u);
    EXPECT_NE(log.Errors()[0].find("Clock1"), std::string::npos);
    EXPECT_THROW(context.Get<Clock1>(), std::out_of_range);
}

TEST(InjectionTest, DerivedObjectIsNotReachableUnderItsBase)
{
    Context context;
    DerivedClock derived;
    Clock1* asBase = &derived;
    context.Install(asBase); // goes under its runtime type
    EXPECT_FALSE(context.Contains(typeid(Clock1)));
    EXPECT_EQ(context.Get<DerivedClock>(), &derived);
}

TEST(InjectionTest, InjectionFillsBaseAndLeafMembersAndLogsEachMiss)
{
    Context context;
    Injector injector(context);
    Pool pool;
    context.Install({&pool, &injector});
    Leaf leaf;
    testing_support::LogCapture log;
    injector.Inject(&leaf);
    EXPECT_EQ(leaf.m_Pool, &pool);
    EXPECT_EQ(leaf.m_Context, &context);
    EXPECT_EQ(leaf.m_Clock, nullptr) << "a missing type is injected as empty";
    // The pool and the context itself are found, so the clock is the only miss.
    EXPECT_EQ(log.ErrorCount(), 1u);

    Clock1 clock;
    context.Install(&clock);
    Base* asBase = &leaf;
    leaf.m_Pool = nullptr;
    // Naming Base limits injection to the members of Base, although InjectMembers is virtual and
    // the object is a Leaf. m_Pool was cleared above to show that it stays untouched.
    injector.Inject<Base>(asBase); // only the members of the static type
    EXPECT_EQ(leaf.m_Clock, &clock);
    EXPECT_EQ(leaf.m_Pool, nullptr);

    injector.Inject(nullptr); // ignored
    injector.Inject<Base>(nullptr);
    // The missing clock gave 1, and the steps since then add one more between them.
    EXPECT_EQ(log.ErrorCount(), 2u);
}

TEST(InjectionTest, ApplyInstallInjectsEveryHeldObject)
{
    Context context;
    Injector injector(context);
    Leaf a;
    Pool pool;
    context.Install({&injector, &a, &pool});
    testing_support::LogCapture log; // a's clock is missing
    // The pool stands behind a in the list and still reaches it, because injection is a separate
    // pass after everything has been installed.
    context.ApplyInstall();
    EXPECT_EQ(log.ErrorCount(), 1u);
    EXPECT_EQ(a.m_Pool, &pool);

    // The child can reach what its parent holds, but its entry for Context is itself, not the
    // parent.
    Context child(&context);
    EXPECT_EQ(child.Get<Context>(), &child);
    EXPECT_EQ(child.Get<Pool>(), &pool);
}

TEST(InjectionTest, AbsentObjectsStopInstallWithALog)
{
    Context context;
    Pool pool;
    Clock1 clock;
    testing_support::LogCapture log;
    // Installing stops at the null: the pool before it stays in, the clock behind it is never
    // entered.
    context.Install({&pool, nullptr, &clock});
    EXPECT_EQ(log.ErrorCount(), 1u);
    EXPECT_TRUE(context.Contains(typeid(Pool)));
    EXPECT_FALSE(context.Contains(typeid(Clock1)));
    Context orphan(nullptr);
    // A null parent is accepted; the one entry is the context's own.
    EXPECT_EQ(orphan.Count(), 1u);
}

struct Plain
{
};
struct SingleBase
{
    static constexpr bool MarkedSingle = true;
};
struct SingleChild : SingleBase
{
    static constexpr bool MarkedUpdate = true;
};

TEST(InjectionTest, MarkersAreInherited)
{
    static_assert(!Injection::HasMarker<Injection::Single, Plain>);
    static_assert(Injection::HasMarker<Injection::Single, SingleBase>);
    static_assert(Injection::HasMarker<Injection::Single, SingleChild>);
    static_assert(Injection::HasMarker<Injection::Update, SingleChild>);
    // Inheritance works downwards only: a marker added by SingleChild does not show on its base.
    static_assert(!Injection::HasMarker<Injection::Update, SingleBase>);
    SUCCEED();
}

} // namespace
