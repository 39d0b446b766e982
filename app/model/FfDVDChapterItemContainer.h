#pragma once

#include "FfVideoModelItemContainer.h"

// The "Chapters" row below a title: a plain row without a check box of its
// own, though a tick given to it passes to every chapter.
class FfDVDChapterItemContainer : public FfVideoModelItemContainer
{
    Q_OBJECT
public:
    FfDVDChapterItemContainer(FfVideoModel* model, QObject* parent = nullptr);

    int itemType() const override;
    // Translated when asked, so the row follows a change of language.
    QString name() const override;
    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;
    bool isContainDVDItem() override;
};
