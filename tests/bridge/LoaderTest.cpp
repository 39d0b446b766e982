/*
 * Checks how PlugLoader opens the modules of a folder, enters them in a PlugModuleManage registry
 * and closes them again. makeFolder fills most of the folders with test modules and, on request,
 * stray files. load returns the number of modules kept, which can be higher than the registry's
 * count, and unload sets the caller's registry pointer to null unless an object is still live. The
 * order of closing is read from a log whose path is put in VC_TESTPLUG_LOG before loading. The
 * last test runs a copied tree in a process of its own.
 */
#include "PlugLoader.h"
#include "TestEnv.h"
#include "helper/plug_module_manage.h"
#include "plug_kernel.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

// A myLib folder made of chosen test modules and stray files.
QString makeFolder(const QString& name, const QStringList& modules, bool strays)
{
    const QString dir = TestEnv::newDir(name);
    for (const QString& m : modules)
        EXPECT_TRUE(QFile::copy(QString(TESTPLUG_DIR) + "/lib" + m + ".so", dir + "/lib" + m + ".so"))
            << m.toStdString();
    if (strays) {
        QFile notes(dir + "/readme.txt");
        notes.open(QIODevice::WriteOnly);
        notes.write("not a module");
        QFile fake(dir + "/libstale.so");
        fake.open(QIODevice::WriteOnly);
        fake.write("neither is this");
        QDir(dir).mkdir("libdir.so");
        // The link and the hidden copy lead to a real beta module, so opening either would upset
        // the counts the test expects.
        QFile::link(QString(TESTPLUG_DIR) + "/libtp_beta.so", dir + "/liblink.so");
        QFile::copy(QString(TESTPLUG_DIR) + "/libtp_beta.so", dir + "/.libhidden.so");
    }
    return dir;
}

QStringList readLog(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

typedef void* (*CreateFunc)();

} // namespace

TEST(Loader, MissingOrEmptyFolderLoadsNothing)
{
    Plug::PlugModuleManage registry;
    PlugLoader loader;
    EXPECT_EQ(loader.load(QFile::encodeName(TestEnv::runDir() + "/no-such-folder"), &registry), 0);
    EXPECT_EQ(loader.load(QFile::encodeName(TestEnv::newDir("empty")), &registry), 0);
    EXPECT_EQ(registry.count(), 0);
}

TEST(Loader, LoadsModulesAndSkipsEverythingElse)
{
    const QString dir =
        makeFolder("mixed", {"tp_alpha", "tp_beta", "tp_gamma_dup", "tp_long", "tp_noreg"}, true);
    Plug::PlugModuleManage registry;
    PlugLoader loader;
    // alpha, beta and the duplicate are kept; the over-long name and the
    // module without RegisterPlug are closed; strays, links, folders and
    // hidden files are never opened.
    EXPECT_EQ(loader.load(QFile::encodeName(dir), &registry), 3);
    // Three modules are kept under two names: the duplicate counts as loaded but gets no entry.
    ASSERT_EQ(registry.count(), 2);
    EXPECT_STREQ(registry.entry(0).name, "TestAlpha");
    EXPECT_STREQ(registry.entry(1).name, "TestBeta");

    // The first module loaded keeps a shared name.
    void* alpha = dlopen(QFile::encodeName(dir + "/libtp_alpha.so").constData(), RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(registry.entry(0).create), dlsym(alpha, "NewTestPlug"));
    // RTLD_NOLOAD gives a handle only for a library already open, and that handle is one more
    // reference, which has to be given back.
    dlclose(alpha);

    // Null means the library was closed again, as RTLD_NOLOAD opens nothing itself.
    EXPECT_EQ(dlopen(QFile::encodeName(dir + "/libtp_noreg.so").constData(), RTLD_LAZY | RTLD_NOLOAD),
              nullptr);
    EXPECT_EQ(dlopen(QFile::encodeName(dir + "/libtp_long.so").constData(), RTLD_LAZY | RTLD_NOLOAD),
              nullptr);

    Plug::PlugModuleManage* owned = new Plug::PlugModuleManage;
    PlugLoader other;
    other.unload(owned);
    EXPECT_EQ(owned, nullptr);
}

TEST(Loader, ExitClosesModulesLastLoadedFirst)
{
    const QString dir = makeFolder("order", {"tp_alpha", "tp_beta", "tp_gamma_dup"}, false);
    const QString log = dir + "/unload.log";
    qputenv("VC_TESTPLUG_LOG", QFile::encodeName(log));

    auto* registry = new Plug::PlugModuleManage;
    PlugLoader loader;
    ASSERT_EQ(loader.load(QFile::encodeName(dir), registry), 3);
    loader.unload(registry);
    EXPECT_EQ(registry, nullptr);
    EXPECT_EQ(readLog(log), QStringList({"tp_gamma_dup", "tp_beta", "tp_alpha"}));
}

TEST(Loader, AModuleWithLiveObjectsStaysLoaded)
{
    const QString dir = makeFolder("live", {"tp_alpha", "tp_beta"}, false);
    const QString log = dir + "/unload.log";
    qputenv("VC_TESTPLUG_LOG", QFile::encodeName(log));

    auto* registry = new Plug::PlugModuleManage;
    PlugLoader loader;
    ASSERT_EQ(loader.load(QFile::encodeName(dir), registry), 2);
    const Plug::PlugModuleEntry& beta = registry->entry(registry->find("TestBeta"));
    void* object = beta.create();
    // The object must be registered before unload, which then has to leave beta open and close
    // only alpha.
    registry->addInstance(object, beta.destroy);

    loader.unload(registry);
    EXPECT_EQ(readLog(log), QStringList({"tp_alpha"}));
    // The registry survives for the object, which can still go back to it.
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(static_cast<I_Plug*>(object)->test(), 7);
    registry->Release(object);
    EXPECT_TRUE(registry->liveInstances().empty());
    // unload left the pointer set, so the registry is still the test's to delete, once the object
    // has been released.
    delete registry;
}

TEST(Loader, ModuleFolderIsBesideTheLibrary)
{
    // canonicalPath resolves links and dots, so two spellings of one folder compare equal.
    EXPECT_EQ(QDir(QFile::decodeName(PlugLoader::moduleFolder())).canonicalPath(),
              QDir(VC_MODULE_DIR).canonicalPath());
}

// In the folder name \xc3\xa9 is the UTF-8 form of é. The e after the second one is written \x65
// because a hex escape takes in all hex digits that follow: \xa9e would be read as a single
// escape. The o after the first é is no hex digit and can stand as it is.
TEST(Loader, HostFindsItsModulesUnderTheBareCLocaleInAnyPath)
{
    // A copy of the tree under a folder name that is not ASCII.
    const QString root = TestEnv::newDir(QString::fromUtf8("Vid\xc3\xa9o Tr\xc3\xa9\x65"));
    QDir().mkpath(root + "/bin/myLib");
    ASSERT_TRUE(QFile::copy(QString(VC_BIN_DIR) + "/libvidcore.so", root + "/bin/libvidcore.so"));
    for (const QString& f : QDir(VC_MODULE_DIR).entryList({"*.so"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(QString(VC_MODULE_DIR) + "/" + f, root + "/bin/myLib/" + f));
    // The lib folder is optional: without it entryList is empty and the loop copies nothing.
    QDir(VC_LIB_DIR).exists() && QDir().mkpath(root + "/lib");
    for (const QString& f : QDir(VC_LIB_DIR).entryList(QDir::Files))
        QFile::copy(QString(VC_LIB_DIR) + "/" + f, root + "/lib/" + f);

    QString out;
    EXPECT_EQ(TestEnv::run(PLUG_SMOKE, {root + "/bin/libvidcore.so"}, &out, 30000, {"LC_ALL=C"}), 0)
        << out.toStdString();
    EXPECT_TRUE(out.contains("FfConverter created")) << out.toStdString();
    EXPECT_TRUE(out.contains("FfPreview created"));
    EXPECT_TRUE(out.contains("FfDVDInfo created"));
}
