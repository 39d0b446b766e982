/*
 * Checks that the non-native Qt file chooser appears in German while the translator is installed
 * and in English when it is not. chooserTexts builds a fresh dialog and gathers its texts in a
 * fixed order, and the test joins them with bars to compare against one literal per language.
 * Because each case starts with the English comparison, the second and third also show that
 * removing the translator took effect.
 */
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// What Qt's own file chooser shows: its labels, the accept button, the tool
// tips of its buttons, the list's column titles and the type of a folder.
QStringList chooserTexts(QFileDialog::FileMode mode, QFileDialog::AcceptMode accept)
{
    QFileDialog dialog;
    // The lookups below need Qt's own child widgets, which a native platform dialog would not
    // provide.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(accept);
    QStringList texts;
    // These object names are internal to Qt. If one is missing, a text such as "no lookInLabel"
    // takes its place, so the failed comparison names the missing part.
    for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
        const auto* label = dialog.findChild<QLabel*>(name);
        texts << (label ? label->text() : QString("no %1").arg(name));
    }
    const auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
    // Open mode has an Open button, even where choosing a directory relabels it Choose; in save
    // mode that lookup gives null and the Save button is read.
    texts << (buttons ? buttons->button(QDialogButtonBox::Open)
                            ? buttons->button(QDialogButtonBox::Open)->text()
                            : buttons->button(QDialogButtonBox::Save)->text()
                      : QString("no buttons"));
    for (const char* name : {"backButton", "forwardButton", "toParentButton", "newFolderButton",
                             "listModeButton", "detailModeButton"}) {
        const auto* button = dialog.findChild<QToolButton*>(name);
        texts << (button ? button->toolTip() : QString("no %1").arg(name));
    }
    const auto* files = dialog.findChild<QAbstractItemModel*>("qt_filesystem_model");
    for (int column = 0; column < 4; ++column)
        texts << (files ? files->headerData(column, Qt::Horizontal).toString() : QString("no model"));
    // The temporary folder serves as a directory that exists, so the provider describes a folder
    // rather than a file.
    texts << QFileIconProvider().type(QFileInfo(QDir::tempPath()));
    return texts;
}

} // namespace

TEST(FileChooser, QtsOwnChooserSpeaksGermanAndEnglishAgain)
{
    struct Case
    {
        QFileDialog::FileMode mode;
        QFileDialog::AcceptMode accept;
        const char* english;
        const char* german;
    };
    const Case cases[] = {
        {QFileDialog::ExistingFiles, QFileDialog::AcceptOpen,
         "Look in:|File &name:|Files of type:|&Open|Back|Forward|Parent Directory|Create New Folder|List "
         "View|"
         "Detail View|Name|Size|Type|Date Modified|Folder",
         "Suchen in:|Datei&name:|Dateityp:|Ö&ffnen|Zurück|Vorwärts|Übergeordneter Ordner|Neuen Ordner "
         "erstellen|"
         "Liste|Details|Name|Größe|Typ|Änderungsdatum|Ordner"},
        {QFileDialog::AnyFile, QFileDialog::AcceptSave,
         "Look in:|File &name:|Files of type:|&Save|Back|Forward|Parent Directory|Create New Folder|List "
         "View|"
         "Detail View|Name|Size|Type|Date Modified|Folder",
         "Suchen in:|Datei&name:|Dateityp:|&Speichern|Zurück|Vorwärts|Übergeordneter Ordner|Neuen Ordner "
         "erstellen|"
         "Liste|Details|Name|Größe|Typ|Änderungsdatum|Ordner"},
        {QFileDialog::Directory, QFileDialog::AcceptOpen,
         "Look in:|Directory:|Files of type:|&Choose|Back|Forward|Parent Directory|Create New Folder|List "
         "View|"
         "Detail View|Name|Size|Type|Date Modified|Folder",
         "Suchen in:|Ordner:|Dateityp:|&Auswählen|Zurück|Vorwärts|Übergeordneter Ordner|Neuen Ordner "
         "erstellen|"
         "Liste|Details|Name|Größe|Typ|Änderungsdatum|Ordner"},
    };
    QTranslator german;
    ASSERT_TRUE(german.load(QString(VC_TREE_DIR) + "/Resources/i18n/de/videoconverter_de.qm"));
    for (const Case& c : cases) {
        EXPECT_EQ(chooserTexts(c.mode, c.accept).join('|').toStdString(), c.english);
        // The translator must be in place before chooserTexts constructs its dialog, since the
        // dialog picks up its texts while it is being set up.
        QApplication::installTranslator(&german);
        EXPECT_EQ(chooserTexts(c.mode, c.accept).join('|').toStdString(), c.german);
        QApplication::removeTranslator(&german);
    }
}
