#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <QVector>

class FfMediaOutputItem;
class FfVideoModelItem;

// The output file names a list uses, so that a new name is found without
// walking every entry. An entry counts while it is a row of the list or held
// aside for an add; a change anywhere inside a counted entry marks it, and its
// outputs are read again (by the same rules as the walk) before the next
// question. Thread-safe: a loader names the entries it builds.
class OutputNameIndex
{
public:
    enum Reason
    {
        InList = 1,
        Incoming = 2
    };

    void count(const FfVideoModelItem* entry, Reason reason);
    void uncount(const FfVideoModelItem* entry, Reason reason);
    // Something below item (or item itself) changed its outputs or names.
    void markChanged(const FfVideoModelItem* item);
    // item is being destroyed.
    void forget(const FfVideoModelItem* item);

    // Whether an output other than asker uses fileName.
    bool isUsed(const FfMediaOutputItem* asker, const QString& fileName);
    // base, or base numbered with the lowest number no other output uses.
    QString usableBaseName(const FfMediaOutputItem* asker, const QString& base, const QString& extension);

private:
    struct Listed
    {
        const FfVideoModelItem* output;
        QString fileName;
    };
    struct Entry
    {
        int reasons = 0;
        bool dirty = true;
        QVector<Listed> outputs;
    };
    struct Listing
    {
        const FfVideoModelItem* entry = nullptr;
        QString fileName;
        int times = 0;
    };

    void flush();
    void read(const FfVideoModelItem* entry, Entry& state);
    void drop(Entry& state);
    bool usedLocked(const FfMediaOutputItem* asker, const QString& fileName) const;

    QMutex m_lock;
    QHash<const FfVideoModelItem*, Entry> m_entries;
    QVector<const FfVideoModelItem*> m_dirty;
    QHash<QString, int> m_uses;
    QHash<const FfVideoModelItem*, Listing> m_listed;
    // For a base and extension, a number below which every numbered name was
    // in use when it was found; dropped whenever a name becomes free.
    QHash<QString, int> m_firstFree;
};
