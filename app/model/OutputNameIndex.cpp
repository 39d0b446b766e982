/*
 * Tracks which output file names are in use, so that a new output can be given a free one. Entries
 * are counted for one or more reasons; changes only mark them dirty, and flush reads their outputs
 * again before a question is answered. m_uses counts the holders of each name, m_listed leads from
 * an output to its entry and name, and m_firstFree remembers where to start numbering. The public
 * methods take the lock, and the helpers below them expect it to be held.
 */
#include "OutputNameIndex.h"

#include "FfMediaOutputItem.h"
#include "OutputNaming.h"

#include <QMutexLocker>

namespace {

// n when fileName is base numbered with n followed by extension, else 0.
int numberOf(const QString& fileName, const QString& base, const QString& extension)
{
    if (!fileName.endsWith(extension))
        return 0;
    const QString name = fileName.chopped(extension.size());
    // The 3 stands for two brackets and at least one digit.
    if (name.size() < base.size() + 3 || !name.startsWith(base) || name.at(base.size()) != QLatin1Char('(') ||
        !name.endsWith(QLatin1Char(')')))
        return 0;
    bool ok = false;
    const int n = name.mid(base.size() + 1, name.size() - base.size() - 2).toInt(&ok);
    // toInt reads "(3)", "(03)" and "(+3)" alike; building the name again lets at most one
    // spelling pass.
    return ok && n > 0 && OutputNaming::numbered(base, n) == name ? n : 0;
}

// The length in front keeps pairs apart: extension ".a" with base "b" gives "2:.ab", extension
// ".ab" with an empty base "3:.ab".
QString familyKey(const QString& base, const QString& extension)
{
    return QString::number(extension.size()) + QLatin1Char(':') + extension + base;
}

} // namespace

void OutputNameIndex::count(const FfVideoModelItem* entry, Reason reason)
{
    if (!entry)
        return;
    QMutexLocker lock(&m_lock);
    Entry& state = m_entries[entry];
    if (state.reasons == 0) {
        state.dirty = true;
        m_dirty << entry;
    }
    state.reasons |= reason;
}

// The entry stays counted until its last reason is gone. It may still be queued in m_dirty, where
// flush skips it.
void OutputNameIndex::uncount(const FfVideoModelItem* entry, Reason reason)
{
    QMutexLocker lock(&m_lock);
    auto it = m_entries.find(entry);
    if (it == m_entries.end())
        return;
    it->reasons &= ~reason;
    if (it->reasons == 0) {
        drop(*it);
        m_entries.erase(it);
    }
}

// Climbs through all parents, since the counted entry may be the item itself or lie above it. The
// dirty flag keeps an entry from being queued twice.
void OutputNameIndex::markChanged(const FfVideoModelItem* item)
{
    QMutexLocker lock(&m_lock);
    for (; item; item = item->parentItem()) {
        auto it = m_entries.find(item);
        if (it != m_entries.end() && !it->dirty) {
            it->dirty = true;
            m_dirty << item;
        }
    }
}

void OutputNameIndex::forget(const FfVideoModelItem* item)
{
    QMutexLocker lock(&m_lock);
    auto entry = m_entries.find(item);
    if (entry != m_entries.end()) {
        drop(*entry);
        m_entries.erase(entry);
    }
    // An output gone from a counted entry without a notice: read that entry
    // again rather than keep a name nobody holds.
    const auto listed = m_listed.constFind(item);
    if (listed != m_listed.constEnd()) {
        auto owner = m_entries.find(listed->entry);
        if (owner != m_entries.end() && !owner->dirty) {
            owner->dirty = true;
            m_dirty << listed->entry;
        }
    }
}

bool OutputNameIndex::isUsed(const FfMediaOutputItem* asker, const QString& fileName)
{
    QMutexLocker lock(&m_lock);
    flush();
    return usedLocked(asker, fileName);
}

// Returns the name without extension. If others hold "clip.mp4" and "clip(1).mp4", base "clip"
// gives number 2.
QString OutputNameIndex::usableBaseName(const FfMediaOutputItem* asker, const QString& base,
                                        const QString& extension)
{
    QMutexLocker lock(&m_lock);
    flush();
    if (!usedLocked(asker, base + extension))
        return base;
    const QString key = familyKey(base, extension);
    const int first = m_firstFree.value(key, 1);
    // Below the known first free number only the asker's own name can be free
    // for it.
    const auto own = m_listed.constFind(asker);
    // Say A holds number 2 and B was then given 3, so the search starts at 3. When A asks again,
    // its own 2 is returned instead of a higher number.
    if (first > 1 && own != m_listed.constEnd()) {
        const int n = numberOf(own->fileName, base, extension);
        if (n > 0 && n < first && !usedLocked(asker, own->fileName))
            return OutputNaming::numbered(base, n);
    }
    for (int n = first;; ++n) {
        const QString candidate = OutputNaming::numbered(base, n);
        if (!usedLocked(asker, candidate + extension)) {
            m_firstFree.insert(key, n);
            return candidate;
        }
    }
}

// An entry is dereferenced only if it is still in m_entries, so a forgotten pointer left in the
// queue does no harm.
void OutputNameIndex::flush()
{
    while (!m_dirty.isEmpty()) {
        const FfVideoModelItem* entry = m_dirty.takeLast();
        auto it = m_entries.find(entry);
        if (it != m_entries.end() && it->dirty)
            read(entry, *it);
    }
}

void OutputNameIndex::read(const FfVideoModelItem* entry, Entry& state)
{
    state.dirty = false;
    QVector<const FfMediaOutputItem*> outputs;
    entry->collectOutputItems(outputs);
    QVector<Listed> fresh;
    fresh.reserve(outputs.size());
    // The new names go in before the old ones go out, so that a name kept
    // across the change is never seen free.
    for (const FfMediaOutputItem* output : qAsConst(outputs)) {
        const QString fileName = output->outputName() + output->formatExt();
        fresh.append({output, fileName});
        ++m_uses[fileName];
        Listing& listing = m_listed[output];
        listing.entry = entry;
        listing.fileName = fileName;
        ++listing.times;
    }
    // A name that was kept goes from one use to two and back to one, so m_firstFree survives.
    drop(state);
    state.outputs = fresh;
}

void OutputNameIndex::drop(Entry& state)
{
    for (const Listed& old : qAsConst(state.outputs)) {
        auto listing = m_listed.find(old.output);
        if (listing != m_listed.end() && --listing->times <= 0)
            m_listed.erase(listing);
        auto uses = m_uses.find(old.fileName);
        if (uses != m_uses.end() && --*uses <= 0) {
            m_uses.erase(uses);
            // A freed name may open a lower number in some family, so all the remembered starts
            // are discarded.
            m_firstFree.clear();
        }
    }
    state.outputs.clear();
}

// The asker's own listings do not count against it: one use held by the asker leaves 0 and the
// name is free, two uses leave 1 and it is taken.
bool OutputNameIndex::usedLocked(const FfMediaOutputItem* asker, const QString& fileName) const
{
    int uses = m_uses.value(fileName);
    if (uses > 0 && asker) {
        const auto own = m_listed.constFind(asker);
        if (own != m_listed.constEnd() && own->fileName == fileName)
            uses -= own->times;
    }
    return uses > 0;
}
