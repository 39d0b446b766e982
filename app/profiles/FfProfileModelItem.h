#pragma once

#include <QObject>
#include <QPixmap>
#include <QString>

class FfProfileModel;
class QFont;
class QModelIndex;
class QPainter;
class QStyleOptionViewItem;

// What groups and profiles of the catalogue share: names, icons, flags and
// the drawing interface the picker's delegate uses for a row.
class FfProfileModelItem : public QObject
{
    Q_OBJECT
public:
    enum ItemType
    {
        GroupType = 1,
        ProfileType = 2
    };

    explicit FfProfileModelItem(QObject* parent = nullptr);

    virtual int itemType() const = 0;
    virtual int preferredWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const = 0;
    virtual int preferredHeight(const QStyleOptionViewItem& option, const QModelIndex& index) const = 0;
    virtual void paintItem(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const = 0;
    virtual QPixmap showIcon() const = 0;
    // The width paintItem needs to draw the row's texts whole in the font given.
    virtual int contentWidth(const QFont& font) const = 0;

    FfProfileModel* model() const { return m_model; }
    void setModel(FfProfileModel* model) { m_model = model; }

    QString nativeName() const { return m_nativeName; }
    void setNativeName(const QString& name) { m_nativeName = name; }
    QString nativeDescription() const { return m_nativeDescription; }
    void setNativeDescription(const QString& description) { m_nativeDescription = description; }

    QString name() const;
    QString description() const;

    void setIcon(const QString& path);
    void setIconLarge(const QString& path);
    QPixmap icon() const { return m_icon; }
    QPixmap iconLarge() const { return m_iconLarge; }
    // The other's pictures; a group's one picture stands for both.
    void takeIcons(const FfProfileModelItem* other);

    int flags() const { return m_flags; }
    void setFlags(int flags) { m_flags = flags; }

protected:
    static QPixmap loadScaled(const QString& path);
    void copyItemData(const FfProfileModelItem* other);
    bool isShownUntranslated() const;

private:
    FfProfileModel* m_model = nullptr;
    QString m_nativeName;
    QPixmap m_icon;
    QPixmap m_iconLarge;
    QString m_nativeDescription;
    int m_flags = 0;
};
