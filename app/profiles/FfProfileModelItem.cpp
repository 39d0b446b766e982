/*
 * Supplies catalogue rows with their shown texts and their DPI-scaled pictures. Names and
 * descriptions are translated at each read, so no translated copy has to be refreshed when the
 * language changes. Profiles in the user group are the exception: their names are shown as stored.
 */
#include "FfProfileModelItem.h"

#include "FfProfileItem.h"
#include "FfProfileModel.h"
#include "FfProfileUserGroup.h"
#include "uxSrcMgr.h"

#include <QCoreApplication>
#include <QImageReader>

#include <cmath>

namespace {

const char kTranslationContext[] = "FfProfile_Profile";

QString translated(const QString& text)
{
    // toLatin1 cannot carry characters outside Latin-1, so a name typed in another script must not
    // come through this lookup.
    return QCoreApplication::translate(kTranslationContext, text.toLatin1().constData());
}

} // namespace

FfProfileModelItem::FfProfileModelItem(QObject* parent) : QObject(parent)
{
}

bool FfProfileModelItem::isShownUntranslated() const
{
    if (!m_model || itemType() != ProfileType)
        return false;
    FfProfileUserGroup* user = m_model->groupUserDefined();
    return user && user->itemIndex(static_cast<FfProfileItem*>(const_cast<FfProfileModelItem*>(this))) != -1;
}

QString FfProfileModelItem::name() const
{
    return isShownUntranslated() ? m_nativeName : translated(m_nativeName);
}

QString FfProfileModelItem::description() const
{
    return translated(m_nativeDescription);
}

QPixmap FfProfileModelItem::loadScaled(const QString& path)
{
    QPixmap picture(path);
    if (picture.isNull())
        return picture;
    const double zoom = uxSrcMgr::getZoomDPI();
    // At zoom 1.25 a 16x16 picture becomes 20x20; at 1.5 a width of 17 gives 25.5 and rounds to
    // 26.
    const int width = int(std::lround(picture.width() * zoom));
    const int height = int(std::lround(picture.height() * zoom));
    if (width == picture.width() && height == picture.height())
        return picture;
    return picture.scaled(width, height, Qt::KeepAspectRatio, Qt::FastTransformation);
}

void FfProfileModelItem::setIcon(const QString& path)
{
    m_icon = loadScaled(path);
}

void FfProfileModelItem::setIconLarge(const QString& path)
{
    m_iconLarge = loadScaled(path);
}

void FfProfileModelItem::takeIcons(const FfProfileModelItem* other)
{
    m_icon = other->m_icon;
    m_iconLarge = other->m_iconLarge.isNull() ? other->m_icon : other->m_iconLarge;
}

void FfProfileModelItem::copyItemData(const FfProfileModelItem* other)
{
    // The native name and the model pointer are left alone, so the caller has to set both.
    m_nativeDescription = other->m_nativeDescription;
    m_icon = other->m_icon;
    m_iconLarge = other->m_iconLarge;
    m_flags = other->m_flags;
}
