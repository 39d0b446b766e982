#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class FfAddDVDProcessingDlg;
class FfVideoModelItem;
class QWidget;

// Reads a disc's structure in a short-lived child process (vc-discread, the
// loader's own code) before the program opens the disc with libdvdread or
// libbluray itself: a damaged disc that makes those libraries crash ends the
// child, never the program and its list. Verdicts are kept for the session,
// per disc and the state of its structure files.
class DiscCheck : public QObject
{
    Q_OBJECT
public:
    enum Kind
    {
        DVD,
        BluRay
    };
    enum Result
    {
        Readable,
        Refused,
        Canceled
    };
    struct Request
    {
        Kind kind;
        int mode;
        QString root;
        QStringList ifoFiles;
    };

    // Answers from this session's verdict when the disc has not changed since,
    // else runs the reader while the load's progress dialog shows; its
    // cancel ends the reader. reason says why a disc is refused.
    static Result check(FfAddDVDProcessingDlg* dialog, const Request& request, QString* reason);
    // For a disc already listed, with a dialog of its own: with the request
    // the disc was last checked with, or the whole disc in mode 1 when it
    // never was. A refusal shows in a box of the title given.
    static Result recheck(QWidget* parent, Kind kind, const QString& root, const QString& boxTitle);
    // recheck for the disc an entry of the list comes from; Readable for an
    // entry of no disc.
    static Result recheckEntry(QWidget* parent, FfVideoModelItem* entry, const QString& boxTitle);

    // The structure files of a DVD folder (root ends in "/") as the loader
    // reads them.
    static QStringList dvdIfoFiles(const QString& root);

    static QStringList readerArguments(const Request& request);
    // Why a reader that ended this way refuses the disc; empty when it read
    // the disc to the end.
    static QString refusalReason(bool crashed, int exitCode, const QByteArray& output);
    static QString refusalText(const QString& reason);
    // The disc's structure files as names, sizes and change times.
    static QString stamp(const QString& root);

    // The reader beside the program, or the one VC_DISC_READER names.
    static QString readerProgram();
    static void forgetVerdicts();

private:
    // *aboutTheDisc: whether the answer is the disc's, to be kept until the
    // disc changes.
    static QString runReader(FfAddDVDProcessingDlg* dialog, const QStringList& arguments, bool* canceled,
                             bool* aboutTheDisc);
};
