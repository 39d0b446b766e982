/*
 * Paints a process state into a list cell. paint() fetches the entry behind the index and hands
 * its state and percentage to the static paintState(), which can also be called without an entry.
 * A running entry becomes a progress bar; other states go through the normal item drawing, with
 * the word from stateText() replacing the model's text.
 */
#include "FfVideoItemStatusDelegate.h"

#include "FfVideoModelItem.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionProgressBar>

FfVideoItemStatusDelegate::FfVideoItemStatusDelegate(QObject* parent) : FfVideoItemDelegate(parent)
{
}

QString FfVideoItemStatusDelegate::stateText(int state)
{
    switch (state) {
    case FfVideoModelItem::ProcessPreparing:
        return tr("Prepare");
    case FfVideoModelItem::ProcessPaused:
        return tr("Pause");
    case FfVideoModelItem::ProcessFinished:
        return tr("Finish");
    case FfVideoModelItem::ProcessFailed:
        return tr("Error");
    // The running state ends up here too, but paintState() draws its bar before asking for a word.
    default:
        return QString();
    }
}

void FfVideoItemStatusDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    FfVideoModelItem* item = itemDelegated(index);
    if (!item)
        return;
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    paintState(painter, opt, item->processState(), item->processPercentage());
}

void FfVideoItemStatusDelegate::paintState(QPainter* painter, const QStyleOptionViewItem& option, int state,
                                           int percentage)
{
    QStyle* style = QApplication::style();
    if (state == FfVideoModelItem::ProcessRunning) {
        QStyleOptionProgressBar bar;
        bar.state = QStyle::State_Enabled;
        bar.direction = QApplication::layoutDirection();
        const int height = style->pixelMetric(QStyle::PM_SliderThickness);
        // Centres the bar vertically over the cell's full width: in a cell from y 0 to 39 the
        // centre is 19, so a 16 pixel bar starts at 11.
        bar.rect =
            QRect(option.rect.left(), option.rect.center().y() - height / 2, option.rect.width(), height);
        bar.fontMetrics = QApplication::fontMetrics();
        bar.minimum = 0;
        bar.maximum = 100;
        bar.progress = percentage;
        bar.text = QString::asprintf("%d%%", percentage);
        bar.textAlignment = Qt::AlignCenter;
        bar.textVisible = true;
        style->drawControl(QStyle::CE_ProgressBar, &bar, painter, nullptr);
        return;
    }
    QStyleOptionViewItem opt(option);
    const QString text = stateText(state);
    // Without a word of its own the state keeps the text already in the option.
    if (!text.isEmpty())
        opt.text = text;
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, nullptr);
}
