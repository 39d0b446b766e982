#pragma once

#include "FfVideoModelItem.h"

// One output of a list entry: the output record filled from a profile, the
// base name and extension of the file, and its preparation before a run.
class FfMediaOutputItem : public FfVideoModelItem
{
    Q_OBJECT
public:
    FfMediaOutputItem(FfVideoModel* model, QObject* parent = nullptr);
    ~FfMediaOutputItem() override;

    bool setOutputChangeWatcher(FfVideoModelItem* watcher);
    QModelIndex profileIndex() const override { return m_profileIndex; }
    QString formatExt() const { return m_formatExt; }
    QString outputName() const { return m_outputName; }
    int renameCount() const { return m_renameCount; }
    bool isUserNamed() const { return m_userNamed; }

    void init(const QModelIndex& profileIndex, const QString& baseName);
    bool setOutputNameWithoutCheck(const QString& name);
    bool copy(const FfMediaOutputItem* other);

    int itemType() const override;
    int outputCount(bool checkedOnly) const override;
    COOutput* output(int n, bool checkedOnly) override;
    bool setProfileIndex(const QModelIndex& index, const FfProfileItem* profile, bool skipCheck, bool quiet,
                         QString& why) override;
    bool checkOutputFileNameUsablity(FfVideoModelItem* asker, const QString& fileName) const override;
    void collectOutputItems(QVector<const FfMediaOutputItem*>& outputs) const override;
    bool prepareConvert(const QString& outputFolder, QWidget* parent) override;
    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;

    // The engine options for hardware acceleration that this output gets.
    QString accelerationOptions(const FfProfileItem* profile);

private:
    // The list keeps the names in use; it hears of every change.
    void noteNameChanged();
    // The answer to an existing file at path: one of the overwrite codes.
    int conflictAnswer(const QString& path, const QString& question, QWidget* parent);
    QString renamedPath(const QString& outputFolder);

    COOutput m_output;
    QModelIndex m_profileIndex;
    QString m_outputName;
    QString m_formatExt;
    QString m_extraParam;
    FfVideoModelItem* m_changeWatcher = nullptr;
    int m_renameCount = 0;
    bool m_userNamed = false;
};
