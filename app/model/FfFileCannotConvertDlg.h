#pragma once

#include "uxDialogBase.h"

#include <QStringList>

namespace Ui {
class FfFileCannotConvertDlg;
}

// Lists entries that cannot be converted, each with its reason, and saves
// the list as a text file.
class FfFileCannotConvertDlg : public uxDialogBase
{
    Q_OBJECT
public:
    explicit FfFileCannotConvertDlg(QWidget* parent = nullptr);
    ~FfFileCannotConvertDlg() override;

    void createTable(const QStringList& fileNames, const QStringList& reasons);
    void setLabelMessage(const QString& text);

    // The export's content: UTF-8, one "name TAB reason" line per row; a TAB
    // or line break inside a field becomes a blank so each line keeps two fields.
    static QByteArray exportText(const QStringList& fileNames, const QStringList& reasons);
    // Writes the kept rows to path; false when the file cannot be written.
    bool exportTo(const QString& path) const;
    // Writes exportText of the rows to path, whole or not at all.
    static bool saveTable(const QString& path, const QStringList& fileNames, const QStringList& reasons);

    // Tests answer the save-file question here instead of a file dialog.
    using SaveNameHook = QString (*)(QWidget* parent, const QString& caption, const QString& proposed);
    static void setSaveNameHook(SaveNameHook hook);
    using RunHook = void (*)(FfFileCannotConvertDlg* dialog);
    static void setRunHook(RunHook hook);

    int exec() override;

public slots:
    void onExport();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitRows();

    Ui::FfFileCannotConvertDlg* m_ui;
    QStringList m_fileNames;
    QStringList m_reasons;
};
