/*
 * Holds a node of the group tree and paints its row in the popup. Child groups and profiles are
 * first collected with their sequence numbers in two direct lists; buildDescendantItemList then
 * walks the tree below and flattens it into one list without duplicates. The item methods read
 * that flat list, so the tree has to be complete before it is built. Exclusions are struck from
 * the flat list alone, hence after building.
 */
#include "FfProfileGroup.h"

#include "FfProfileDBReader.h"
#include "FfProfileItem.h"
#include "FfProfileModel.h"
#include "ProfileSequenceOrder.h"
#include "uxSrcMgr.h"

#include <QPainter>
#include <QStyleOptionViewItem>

FfProfileGroup::FfProfileGroup(QObject* parent) : FfProfileModelItem(parent)
{
}

FfProfileGroup::FfProfileGroup(int id, const QString& name, QObject* parent)
    : FfProfileModelItem(parent), m_groupID(id)
{
    setNativeName(name);
}

bool FfProfileGroup::buildDescendantItemList()
{
    return appendDescendantGroup(this);
}

// Counts the flattened profiles, not the direct ones: a profile just given to appendItem shows up
// here only after a build.
int FfProfileGroup::itemCount() const
{
    return m_descendantItems.size();
}

int FfProfileGroup::itemIndex(FfProfileItem* profile) const
{
    return m_descendantItems.indexOf(profile);
}

FfProfileItem* FfProfileGroup::item(int index) const
{
    return index >= 0 && index < m_descendantItems.size() ? m_descendantItems.at(index) : nullptr;
}

// Looks among the direct children only, comparing addresses; -1 when the group is not one of them.
int FfProfileGroup::groupIndex(const FfProfileGroup* group) const
{
    for (int i = 0; i < m_childGroups.size(); ++i) {
        if (m_childGroups.at(i).first == group)
            return i;
    }
    return -1;
}

// The index follows the order of the appendGroup calls, not the sequence numbers, which matter
// only when flattening.
FfProfileGroup* FfProfileGroup::groupByIndex(int index) const
{
    return index >= 0 && index < m_childGroups.size() ? m_childGroups.at(index).first : nullptr;
}

int FfProfileGroup::groupCount() const
{
    return m_childGroups.size();
}

bool FfProfileGroup::appendGroup(FfProfileGroup* group, int sequence)
{
    if (!group)
        return false;
    m_childGroups.append({group, sequence});
    return true;
}

int FfProfileGroup::directItemCount() const
{
    return m_directItems.size();
}

FfProfileItem* FfProfileGroup::directItem(int index) const
{
    return index >= 0 && index < m_directItems.size() ? m_directItems.at(index).first : nullptr;
}

bool FfProfileGroup::appendItem(FfProfileItem* profile, int sequence)
{
    if (!profile)
        return false;
    m_directItems.append({profile, sequence});
    return true;
}

bool FfProfileGroup::removeItem(FfProfileItem* profile)
{
    if (!profile)
        return false;
    for (int i = 0; i < m_directItems.size(); ++i) {
        if (m_directItems.at(i).first == profile) {
            m_directItems.removeAt(i);
            return true;
        }
    }
    return false;
}

FfProfileItem* FfProfileGroup::findProfileByName(const QString& name)
{
    for (int i = 0; i < itemCount(); ++i) {
        FfProfileItem* profile = item(i);
        if (profile && profile->name() == name)
            return profile;
    }
    return nullptr;
}

// A profile reached through several subgroups keeps the place where it was met first.
void FfProfileGroup::appendDescendantItem(FfProfileItem* profile)
{
    if (!m_descendantItems.contains(profile))
        m_descendantItems.append(profile);
}

bool FfProfileGroup::appendDescendantGroup(FfProfileGroup* group)
{
    QSet<const FfProfileGroup*> path;
    if (group)
        appendDescendants(group, path);
    return true;
}

// Walks depth first, reading each group's lists but adding to this object's flat list. The path
// holds the groups between the start and the current one: if A contains B and B contains A, the
// second visit to A returns at once instead of recursing forever.
void FfProfileGroup::appendDescendants(FfProfileGroup* group, QSet<const FfProfileGroup*>& path)
{
    if (path.contains(group))
        return;
    path.insert(group);
    const auto groups = group->m_childGroups;
    const auto items = group->m_directItems;
    QVector<int> groupSequences;
    for (const auto& child : groups)
        groupSequences.append(child.second);
    QVector<int> itemSequences;
    for (const auto& profile : items)
        itemSequences.append(profile.second);
    // order merges both kinds into one run by sequence; pick.index counts within the list that
    // pick.group selects.
    for (const auto& pick : ProfileSequenceOrder::order(groupSequences, itemSequences)) {
        if (pick.group)
            appendDescendants(groups.at(pick.index).first, path);
        else
            appendDescendantItem(items.at(pick.index).first);
    }
    // Only ancestors may block a visit, so the group leaves the path here and can be walked again
    // under another branch.
    path.remove(group);
}

// Uses the exclusions of this group's own id, even for profiles that came from subgroups. The
// direct lists stay whole, so building again brings such profiles back.
bool FfProfileGroup::deleteExclusiveItem(const QString& databasePath, int setID)
{
    const QSet<int> excluded = FfProfileDBReader::excludedProfileIDs(databasePath, setID, m_groupID);
    for (int i = m_descendantItems.size() - 1; i >= 0; --i) {
        if (excluded.contains(m_descendantItems.at(i)->profileID()))
            m_descendantItems.removeAt(i);
    }
    return true;
}

int FfProfileGroup::preferredWidth(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return 0;
}

// At zoom 1.5 a row without an icon is 30 high; with an icon 32 high it is 6 + 32 = 38. The icon's
// height is taken as it is, without zoom.
int FfProfileGroup::preferredHeight(const QStyleOptionViewItem&, const QModelIndex&) const
{
    const double zoom = uxSrcMgr::getZoomDPI();
    if (icon().isNull())
        return int(20 * zoom);
    return int(4 * zoom) + icon().height();
}

// Adds up the parts paintItem draws and must change along with it. Icon 24, name 80, badge 30 and
// arrow 12 need 24 + 10 + 80 + 30 + 12 = 156.
int FfProfileGroup::contentWidth(const QFont& font) const
{
    QFont bold = font;
    bold.setWeight(QFont::Bold);
    QFont badgeFont = bold;
    // pointSize is -1 for a font sized in pixels, and a point size must stay above 0; such fonts
    // keep their size.
    if (badgeFont.pointSize() > 2)
        badgeFont.setPointSize(badgeFont.pointSize() - 2);
    const FfProfileModel* catalogue = model();
    const int more = catalogue ? catalogue->moreIcon().width() : 0;
    const int badge = (flags() & 1) ? QFontMetrics(badgeFont).horizontalAdvance(" " + tr("New")) : 0;
    return icon().width() + 10 + QFontMetrics(bold).horizontalAdvance(name()) + badge + more;
}

void FfProfileGroup::paintItem(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex&) const
{
    painter->save();
    const FfProfileModel* catalogue = model();
    const QPixmap more = catalogue ? catalogue->moreIcon() : QPixmap();

    QFont bold = painter->font();
    bold.setWeight(QFont::Bold);
    QFont badgeFont = bold;
    if (badgeFont.pointSize() > 2)
        badgeFont.setPointSize(badgeFont.pointSize() - 2);

    const QRect row = option.rect;
    QRect textRect = row;
    textRect.setLeft(icon().width() + 10);
    textRect.setRight(row.right() - more.width());

    const QString badge = " " + tr("New");
    const bool isNew = flags() & 1;
    QRect badgeRect;
    // badgeRect keeps the full width while the name gives up room for the badge: of 200 with a
    // badge of 30, the name may use 170.
    if (isNew) {
        badgeRect = textRect;
        textRect.setRight(textRect.right() - QFontMetrics(badgeFont).horizontalAdvance(badge));
    }

    painter->setFont(bold);
    const QString elided =
        QFontMetrics(bold).elidedText(name(), option.textElideMode, textRect.right() - textRect.left() + 1);
    painter->drawText(textRect, int(option.displayAlignment), elided);

    if (isNew) {
        // The badge follows the name as drawn, cut or not, instead of standing at the row's end.
        badgeRect.setLeft(badgeRect.left() + QFontMetrics(bold).horizontalAdvance(elided));
        painter->setFont(badgeFont);
        // Set only after the name is drawn, so the name keeps the painter's own pen.
        painter->setPen(catalogue ? catalogue->flagColor() : QColor(255, 0, 0));
        painter->drawText(badgeRect, Qt::AlignLeft | Qt::AlignTop, badge);
    }
    if (!more.isNull())
        painter->drawPixmap(row.right() - more.width(), (row.top() + row.bottom()) / 2 - more.height() / 2,
                            more);
    painter->restore();
}
