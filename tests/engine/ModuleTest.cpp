/*
 * Loads the three plug-in libraries with dlopen and checks their registration, exported symbols,
 * reference counting and answers before any real work. The libraries are opened once, and their
 * handles are shared by the tests through a static vector. Tests that create objects first
 * register the modules into this process's registry, then ask for instances by name. First
 * registration can be observed only once per process, so one test starts this same binary again
 * and runs a single test there.
 */
#include "I_FfConverter.h"
#include "I_FfDVDInfo.h"
#include "I_FfPreview.h"
#include "helper/plug_module_manage.h"
#include "helper/plug_share_memory.h"
#include "plug_standard.h"

#include "TestEnv.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <string>

namespace {

// Environment variable that marks the child process. Without it, ModuleRegistryChild skips itself
// in an ordinary run of the whole binary.
const char* const kRegistryChild = "VC_MODULE_REGISTRY_CHILD";

typedef int (*RegisterPlugFunc)(Plug::PlugModuleManage*);

struct ModuleFile
{
    const char* file;
    const char* name;
    const char* create;
    const char* destroy;
};

// The row order matters: the same index selects a library handle, and the child test expects
// registry entries in this order.
const ModuleFile kModules[] = {
    {"libconvplug.so", "FfConverter", "NewFfConverter", "DeleteFfConverter"},
    {"libprevplug.so", "FfPreview", "NewFfPreview", "DeleteFfPreview"},
    {"libdiscplug.so", "FfDVDInfo", "NewFfDVDInfo", "DeleteFfDVDInfo"},
};

// The three modules registered into this process's own registry. The test
// binary carries its own copy of the framework, as the host does.
class ModuleTest : public testing::Test
{
protected:
    // Runs once for each suite, and ModuleRegistryChild inherits it along with the same handles.
    // The early return keeps a second suite in one process from appending the libraries again.
    static void SetUpTestSuite()
    {
        if (!handles.empty())
            return;
        Plug::CreateShareMemory("Plug5.0");
        for (const ModuleFile& m : kModules) {
            void* h = dlopen((std::string(VC_MODULE_DIR) + "/" + m.file).c_str(), RTLD_LAZY);
            ASSERT_NE(h, nullptr) << dlerror();
            handles.push_back(h);
        }
    }

    static RegisterPlugFunc registerPlug(int i)
    {
        return reinterpret_cast<RegisterPlugFunc>(dlsym(handles[i], "RegisterPlug"));
    }

    // The return value is ignored on purpose: a module that already has its registry answers 0, so
    // each test can call this without depending on which test ran before it.
    static void registerAll()
    {
        for (int i = 0; i < 3; ++i)
            registerPlug(i)(Plug::PlugShareMemory_GLOBAL);
    }

    // Filled in kModules order, so handles[i] belongs to kModules[i].
    static std::vector<void*> handles;
};

std::vector<void*> ModuleTest::handles;

// A module keeps the first registry it was given for the life of the
// process, so the first registration is seen only in a fresh process.
class ModuleRegistryChild : public ModuleTest
{
};

} // namespace

TEST_F(ModuleTest, RegisterPlugAcceptsARegistryOnce)
{
    QString log;
    const int code =
        TestEnv::run(QCoreApplication::applicationFilePath(), {"--gtest_filter=ModuleRegistryChild.*"}, &log,
                     60000, {QString("%1=1").arg(kRegistryChild)});
    ASSERT_EQ(code, 0) << log.toStdString();
    // Exit code 0 is not enough, since a skipped test also gives it. The summary line proves that
    // the child really ran and passed its one test.
    EXPECT_TRUE(log.contains("[  PASSED  ] 1 test")) << log.toStdString();
}

// Runs only as the child process of the test above.
TEST_F(ModuleRegistryChild, Run)
{
    if (qEnvironmentVariableIsEmpty(kRegistryChild))
        GTEST_SKIP() << "runs as a child process of RegisterPlugAcceptsARegistryOnce";
    Plug::PlugModuleManage* registry = Plug::PlugShareMemory_GLOBAL;
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(registerPlug(i), nullptr);
        // The first call must be accepted with 1 and the repeat refused with 0, so this needs a
        // process where nothing has registered yet.
        EXPECT_EQ(registerPlug(i)(registry), 1) << kModules[i].name;
        EXPECT_EQ(registerPlug(i)(registry), 0) << kModules[i].name;
    }
    // Six calls were made, but only the three accepted ones may leave an entry.
    ASSERT_EQ(registry->count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_STREQ(registry->entry(i).name, kModules[i].name);
}

TEST_F(ModuleTest, ModulesExportOnlyTheirEntryPoints)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(dlsym(handles[i], kModules[i].create), nullptr);
        EXPECT_NE(dlsym(handles[i], kModules[i].destroy), nullptr);
        // The framework global stays inside the module.
        EXPECT_EQ(dlsym(handles[i], "_ZN4Plug22PlugShareMemory_GLOBALE"), nullptr) << kModules[i].file;
        // dlsym looks up raw symbol names, so C++ names must be given in mangled form. Changing
        // the function's name or parameters changes this string, and a stale one would make the
        // check pass without testing anything.
        EXPECT_EQ(dlsym(handles[i], "_ZN4Plug19PlugCreeateInstanceEPKc"), nullptr) << kModules[i].file;
    }
}

TEST_F(ModuleTest, DeleteFunctionIgnoresNull)
{
    for (int i = 0; i < 3; ++i) {
        auto destroy = reinterpret_cast<void (*)(void*)>(dlsym(handles[i], kModules[i].destroy));
        ASSERT_NE(destroy, nullptr);
        // There is no result to check; the test passes if the call returns without crashing.
        destroy(nullptr);
    }
}

TEST_F(ModuleTest, ObjectsCountReferencesAndGoBackToTheRegistry)
{
    Plug::PlugModuleManage* registry = Plug::PlugShareMemory_GLOBAL;
    registerAll();

    for (const ModuleFile& m : kModules) {
        I_Plug* p = Plug::PlugCreeateInstance(m.name);
        ASSERT_NE(p, nullptr) << m.name;
        // The count goes 1 on creation, 2 after AddRef, 1 after the first Release and 0 after the
        // second. The object must stay listed until that last step, and p must not be used after
        // it.
        EXPECT_EQ(p->refCount(), 1);
        // Exactly one live instance also means that the object from the previous round, and those
        // of earlier tests, have gone.
        EXPECT_EQ(registry->liveInstances().size(), 1u);
        EXPECT_TRUE(p->InitInstance());
        EXPECT_EQ(p->AddRef(), 2);
        p->Release();
        EXPECT_EQ(registry->liveInstances().size(), 1u);
        p->Release();
        EXPECT_TRUE(registry->liveInstances().empty()) << m.name;
    }
}

TEST_F(ModuleTest, EnginesAnswerNeutrallyUntilWired)
{
    registerAll();
    auto* conv = static_cast<I_FfConverter*>(Plug::PlugCreeateInstance("FfConverter"));
    ASSERT_NE(conv, nullptr);
    // Starts at -1 so that the 0 expected below can only come from GetProgress writing it.
    double seconds = -1;
    int index = -1;
    // A converter that never ran has finished with nothing to do.
    EXPECT_EQ(conv->GetProgress(&seconds, &index), FF_PROGRESS_DONE);
    EXPECT_EQ(seconds, 0);
    EXPECT_TRUE(conv->Stop());
    conv->Release();

    // The cast is unchecked, so the name passed here must belong to the module that implements
    // this interface.
    auto* dvd = static_cast<I_FfDVDInfo*>(Plug::PlugCreeateInstance("FfDVDInfo"));
    ASSERT_NE(dvd, nullptr);
    EXPECT_FALSE(dvd->load_dvd("/nonexistent"));
    EXPECT_EQ(dvd->get_title_num(), 0);
    dvd->Release();

    auto* prev = static_cast<I_FfPreview*>(Plug::PlugCreeateInstance("FfPreview"));
    ASSERT_NE(prev, nullptr);
    AVFileMediaInfo info{};
    EXPECT_FALSE(prev->GetFileInfo("ufile:/nonexistent", &info));
    prev->Release();
}
