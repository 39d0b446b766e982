/*
 * Shared help for the editor tests: it points the resource service at the built tree, answers
 * message boxes from a script and wraps waiting and the preview setting. A test calls install
 * before the editor can ask something, may read the texts with asked, and calls uninstall at the
 * end.
 */
#include "AdvancedEditorSupport.h"

#include "TestEnv.h"
#include "uxMessageBox.h"
#include "uxProductInfo.h"
#include "uxSrcMgr.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The resource service keeps the folders it found when first used; every
// test of this program reads the built tree's, whichever runs first.
class TreeResources : public testing::Environment
{
public:
    void SetUp() override { uxSrcMgr::setResourcesPathOverride(QStringLiteral(VC_TREE_DIR "/Resources")); }
};

// Registered during static initialisation, so it is set up before the first test; the framework
// owns and deletes the object.
testing::Environment* const g_treeResources = testing::AddGlobalTestEnvironment(new TreeResources);

} // namespace

namespace AdvancedAnswers {

namespace {

QList<QDialogButtonBox::StandardButton> g_answers;
QStringList g_asked;

void answer(uxMessageBox* box)
{
    g_asked << box->labelInfo();
    const QDialogButtonBox::StandardButton next =
        g_answers.isEmpty() ? QDialogButtonBox::Cancel : g_answers.takeFirst();
    // The answer is given from the event loop, and not at all if the box is gone by then.
    QTimer::singleShot(0, box, [box, next] { box->done(next); });
}

} // namespace

void install(const QList<QDialogButtonBox::StandardButton>& answers)
{
    g_answers = answers;
    g_asked.clear();
    uxMessageBox::setRunHook(answer);
}

// The texts stay readable until the next install.
void uninstall()
{
    uxMessageBox::setRunHook(nullptr);
    g_answers.clear();
}

QStringList asked()
{
    return g_asked;
}

} // namespace AdvancedAnswers

bool waitUntil(const std::function<bool()>& done, int ms)
{
    return TestEnv::waitFor(done, ms);
}

void setAutoPreview(bool on)
{
    uxProductInfo::instance()->parseProductExtendInfoContent(
        QString("<Extend><Param name=\"isEditDialogAutoPreview\" value=\"%1\"/></Extend>").arg(on ? 1 : 0));
}
