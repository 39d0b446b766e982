#pragma once

#include "uxDialogBase.h"

#include <QStringList>

namespace Ui {
class FfAddFileResultDlg;
}

// The files an add could not load, each with its reason, and their export
// to a text file.
class FfAddFileResultDlg : public uxDialogBase
{
    Q_OBJECT
public:
    explicit FfAddFileResultDlg(QWidget* parent = nullptr);
    ~FfAddFileResultDlg() override;

    void setLabel(const QString& text);
    void createTable(const QStringList& fileNames, const QStringList& reasons);
    void setVerticalHeaderWidth(int rows);

    // For tests: the widgets of the form.
    Ui::FfAddFileResultDlg* form() const { return m_ui; }

    // Tests answer the save-file question and watch the dialog run here.
    using SaveNameHook = QString (*)(QWidget* parent, const QString& caption, const QString& proposed);
    static void setSaveNameHook(SaveNameHook hook);
    using RunHook = void (*)(FfAddFileResultDlg* dialog);
    static void setRunHook(RunHook hook);

    int exec() override;

public slots:
    void onExport();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Ui::FfAddFileResultDlg* m_ui;
    QStringList m_fileNames;
    bool m_fitted = false;
    QStringList m_reasons;
};
