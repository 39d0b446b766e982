#pragma once

#include "FfVideoItemDelegate.h"

// A Status column: an entry's process state as a word, or a progress bar
// while it runs.
class FfVideoItemStatusDelegate : public FfVideoItemDelegate
{
    Q_OBJECT
public:
    explicit FfVideoItemStatusDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The word shown for a process state; empty where the model's text stays.
    static QString stateText(int state);
    // A cell for a process state: the word, or the bar with its percentage
    // while running; the option carries the model's text.
    static void paintState(QPainter* painter, const QStyleOptionViewItem& option, int state, int percentage);
};
