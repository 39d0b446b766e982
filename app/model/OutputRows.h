#pragma once

#include "ff_records.h"

#include <QList>
#include <QString>
#include <QVariant>

class FfMediaOutputItem;
class FfMediaOutputItemContainer;
class FfVideoModelItem;

// The outputs of an entry that holds them in an output container: how many
// there are, which is the n-th, and adding one with its row notices.
namespace OutputRows {

int count(const FfMediaOutputItemContainer* outputs, bool checkedOnly);
COOutput* record(const FfMediaOutputItemContainer* outputs, int n, bool checkedOnly);
FfMediaOutputItem* at(const FfMediaOutputItemContainer* outputs, int n);
// The outputs a run converts, the ticked ones; with none ticked, the first
// (null when there is none), so that an entry is never judged by nothing.
QList<FfMediaOutputItem*> converted(const FfMediaOutputItemContainer* outputs);
// The only output, or null when there are several.
FfMediaOutputItem* single(const FfMediaOutputItemContainer* outputs);
// Adds an output watched by owner. The container's row appears under the
// owner at containerRow when the second output arrives.
bool add(FfVideoModelItem* owner, FfMediaOutputItemContainer* outputs, int containerRow);

// The Profile, Status and Output Name cells of an entry are those of its only
// output; with several outputs the entry shows none.
bool isOutputKey(const QString& key);
QVariant data(const FfMediaOutputItemContainer* outputs, const QString& key, int role);
// An Output Name taken by the output is announced for the owner's row too.
bool setData(FfVideoModelItem* owner, const FfMediaOutputItemContainer* outputs, const QString& key,
             const QVariant& value, int role);
Qt::ItemFlags flags(const FfMediaOutputItemContainer* outputs, const QString& key);

} // namespace OutputRows
