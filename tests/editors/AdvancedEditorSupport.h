#pragma once

#include "ModelTestSupport.h"

#include <QDialogButtonBox>
#include <QList>
#include <QStringList>

#include <functional>

// Scripted answers for the editor's questions: each box shown takes the next
// answer (Cancel when none is left) and its text is kept.
namespace AdvancedAnswers {

void install(const QList<QDialogButtonBox::StandardButton>& answers);
void uninstall();
QStringList asked();

} // namespace AdvancedAnswers

// Playing a second of a clip takes a second only where the machine keeps up;
// a sanitizer build on two busy cores takes many. The limit only decides how
// long a broken run takes to fail.
bool waitUntil(const std::function<bool()>& done, int ms = TestEnv::kStateLimit);

// Whether the Edit dialog starts its preview by itself a second after it
// opens, as the product's extend parameter says; the parameter stays as the
// last test set it.
void setAutoPreview(bool on);
