/*
 * Checks how the registry makes and deletes plug-in objects. A pair of create and delete functions
 * is pushed under a name, an object is made by that name, and its last Release passes it to the
 * delete function. The tests share one process-wide registry, so they push under their own names
 * and compare counts taken before and after instead of fixed numbers. The test of the table's
 * limits builds its own registry, because it fills it up.
 */
#include "helper/plug_module_manage.h"
#include "helper/plug_share_memory.h"
#include "plug_auto_ptr.h"
#include "plug_standard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

class Counted : public I_Plug
{
public:
    virtual ~Counted() { ++destroyed; }
    bool InitInstance() override { return true; }
    int test() override { return 0; }
    // Outlives the objects, so a deletion can still be seen once the pointer is gone. It is never
    // reset: a test reads it first and checks the difference.
    static int destroyed;
};
int Counted::destroyed = 0;

void* newCounted()
{
    // A void* forgets its type, so the address must be that of the I_Plug part, which
    // deleteCounted casts back to before it steps down to Counted.
    return static_cast<I_Plug*>(new Counted);
}

void deleteCounted(void* p)
{
    delete static_cast<Counted*>(static_cast<I_Plug*>(p));
}

void* newThrowing()
{
    throw std::runtime_error("no engine");
}

// Asks the registry for its list while deleting: this deadlocks if the
// delete function runs under the registry's lock.
void deleteAndInspect(void* p)
{
    Plug::PlugShareMemory_GLOBAL->liveInstances();
    deleteCounted(p);
}

// Each test calls this for itself, so that it can also run alone. A repeated name keeps its first
// pair of functions, so one name must always come with the same two.
void pushOnce(const char* name, void* (*create)(), void (*destroy)(void*))
{
    Plug::CreateShareMemory("Plug5.0");
    Plug::PlugShareMemory_GLOBAL->push(name, reinterpret_cast<void*>(create),
                                       reinterpret_cast<void*>(destroy));
}

} // namespace

TEST(Registry, LibraryLoadRegisteredTheThreeModules)
{
    // There is no pushOnce here: the registry and the three names must already be in place.
    ASSERT_NE(Plug::PlugShareMemory_GLOBAL, nullptr);
    for (const char* name : {"FfConverter", "FfPreview", "FfDVDInfo"}) {
        I_Plug* p = Plug::PlugCreeateInstance(name);
        ASSERT_NE(p, nullptr) << name;
        p->Release();
    }
}

TEST(Registry, PushKeepsTheFirstOfTwoNamesAndBoundsTheTable)
{
    Plug::PlugModuleManage r;
    int a = 0, b = 0;
    EXPECT_TRUE(r.push("Mod", &a, &a));
    EXPECT_TRUE(r.push("Mod", &b, &b));
    EXPECT_EQ(r.count(), 1);
    EXPECT_EQ(reinterpret_cast<void*>(r.entry(0).create), static_cast<void*>(&a));

    EXPECT_FALSE(r.push(nullptr, &a, &a));
    EXPECT_FALSE(r.push("", &a, &a));
    // The longest name accepted has 31 characters; 32 are refused, not shortened.
    EXPECT_TRUE(r.push(std::string(31, 'x').c_str(), &a, &a));
    EXPECT_FALSE(r.push(std::string(32, 'y').c_str(), &a, &a));
    EXPECT_EQ(r.count(), 2);

    // Starts at 2, after "Mod" and the 31 x's, so the number in each name equals its index: "m255"
    // lands at 255.
    for (int i = r.count(); i < Plug::PLUG_MAX_MODULES; ++i)
        ASSERT_TRUE(r.push(("m" + std::to_string(i)).c_str(), &a, &a));
    EXPECT_FALSE(r.push("oneTooMany", &a, &a));
    EXPECT_EQ(r.count(), Plug::PLUG_MAX_MODULES);
    EXPECT_EQ(r.find("m255"), 255);
}

TEST(Registry, CreatesByExactNameOnly)
{
    pushOnce("RegCounted", &newCounted, &deleteCounted);
    EXPECT_EQ(Plug::PlugCreeateInstance("regcounted"), nullptr);
    EXPECT_EQ(Plug::PlugCreeateInstance("RegCount"), nullptr);
    EXPECT_EQ(Plug::PlugCreeateInstance("NoSuchModule"), nullptr);
    EXPECT_EQ(Plug::PlugCreeateInstance(nullptr), nullptr);
    // Longer than a name can be: never matched through truncation.
    EXPECT_EQ(Plug::PlugCreeateInstance((std::string("RegCounted") + std::string(30, 'z')).c_str()), nullptr);
}

TEST(Registry, LastReleaseDeletesAndForgetsTheObject)
{
    pushOnce("RegCounted", &newCounted, &deleteCounted);
    const size_t before = Plug::PlugShareMemory_GLOBAL->liveInstances().size();
    const int destroyed = Counted::destroyed;

    I_Plug* p = Plug::PlugCreeateInstance("RegCounted");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Plug::PlugShareMemory_GLOBAL->liveInstances().size(), before + 1);
    // A new object starts with one reference, so AddRef gives 2 and only the second Release may
    // delete.
    EXPECT_EQ(p->AddRef(), 2);
    p->Release();
    EXPECT_EQ(Counted::destroyed, destroyed);
    p->Release();
    EXPECT_EQ(Counted::destroyed, destroyed + 1);
    EXPECT_EQ(Plug::PlugShareMemory_GLOBAL->liveInstances().size(), before);
}

TEST(Registry, ReleasingAnUnknownPointerChangesNothing)
{
    pushOnce("RegCounted", &newCounted, &deleteCounted);
    I_Plug* p = Plug::PlugCreeateInstance("RegCounted");
    const size_t live = Plug::PlugShareMemory_GLOBAL->liveInstances().size();
    // An address that no create function returned; p stays alive meanwhile, so the list has an
    // entry that could wrongly go.
    int stranger = 0;
    Plug::PlugShareMemory_GLOBAL->Release(&stranger);
    EXPECT_EQ(Plug::PlugShareMemory_GLOBAL->liveInstances().size(), live);
    p->Release();
}

TEST(Registry, ACreateFunctionThatThrowsGivesNull)
{
    pushOnce("RegThrowing", &newThrowing, &deleteCounted);
    const size_t live = Plug::PlugShareMemory_GLOBAL->liveInstances().size();
    EXPECT_EQ(Plug::PlugCreeateInstance("RegThrowing"), nullptr);
    EXPECT_EQ(Plug::PlugShareMemory_GLOBAL->liveInstances().size(), live);
}

TEST(Registry, DeleteFunctionRunsOutsideTheLock)
{
    // Needs a name of its own: under "RegCounted" an earlier push would keep deleteCounted.
    pushOnce("RegInspecting", &newCounted, &deleteAndInspect);
    const int destroyed = Counted::destroyed;
    I_Plug* p = Plug::PlugCreeateInstance("RegInspecting");
    ASSERT_NE(p, nullptr);
    p->Release();
    EXPECT_EQ(Counted::destroyed, destroyed + 1);
}

TEST(Registry, HolderReleasesItsObjectOnce)
{
    pushOnce("RegCounted", &newCounted, &deleteCounted);
    const int destroyed = Counted::destroyed;
    plug_auto_ptr<I_Plug> holder;
    EXPECT_FALSE(holder);
    holder.reset(Plug::PlugCreeateInstance("RegCounted"));
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->InitInstance());
    // Unlike std::unique_ptr's release(), this one gives up the object's reference. The second
    // call finds the holder empty, and the count is checked before the holder's destructor runs.
    holder.release();
    holder.release();
    EXPECT_FALSE(holder);
    EXPECT_EQ(Counted::destroyed, destroyed + 1);
}
