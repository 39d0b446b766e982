#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class FfVideoModelItem;

namespace DiscTestSupport {

// The engine modules and the Blu-ray library of the built tree, loaded once.
void loadEngines();

// A Blu-ray folder named MOVIE of two 31 s clips, made once per process.
QString bdFolder();

// The names of an entry's rows, in order.
QStringList rowNames(FfVideoModelItem* item);

// The language of an entry's audio stream i, from its input record.
QString audioLanguage(FfVideoModelItem* item, int i);

// Counts the disc progress dialogs that open, and cancels each at once when
// asked to.
class ProgressWatch : public QObject
{
public:
    explicit ProgressWatch(bool cancel);
    ~ProgressWatch() override;
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_cancel;
};

} // namespace DiscTestSupport
