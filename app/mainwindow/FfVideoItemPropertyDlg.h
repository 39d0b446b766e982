#pragma once

#include "ItemProperties.h"
#include "uxDialogBase.h"

#include <QModelIndex>

namespace Ui {
class FfVideoItemPropertyDlg;
}

// The probed properties of one list entry, with an export of them and of
// the entry's edit settings as "key TAB value" lines.
class FfVideoItemPropertyDlg : public uxDialogBase
{
    Q_OBJECT
public:
    explicit FfVideoItemPropertyDlg(QWidget* parent = nullptr);
    ~FfVideoItemPropertyDlg() override;

    // False, filling nothing, when the index names no entry with a source.
    bool init(const QModelIndex& index);

    const ItemProperties::Values& values() const { return m_values; }
    Ui::FfVideoItemPropertyDlg* form() const { return m_ui; }

    // Writes the export to path; false when the file cannot be written.
    bool exportTo(const QString& path) const;

    // Tests watch the dialog run here.
    using RunHook = void (*)(FfVideoItemPropertyDlg* dialog);
    static void setRunHook(RunHook hook);

    int exec() override;

public slots:
    void saveProperty();

protected:
    void changeEvent(QEvent* event) override;

private:
    void showValues();

    Ui::FfVideoItemPropertyDlg* m_ui;
    ItemProperties::Values m_values;
};
