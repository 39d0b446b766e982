#pragma once

#include <QComboBox>
#include <QModelIndex>

class FfProfileModel;
class FfProfileModelItem;
class FfProfileView;
class QStyleOptionComboBox;

// The profile picker: a combo box whose closed face shows the chosen profile
// and whose popup is the two-pane FfProfileView.
class FfProfileBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QModelIndex currentItemIndex READ currentItemIndex WRITE setCurrentItemIndex)
public:
    enum ShowMode
    {
        SmallIconAndName = 1,
        LargeIconOnly = 2
    };

    explicit FfProfileBox(QWidget* parent = nullptr);

    FfProfileModel* profileModel() const { return m_profileModel; }
    bool setProfileModel(FfProfileModel* model, const QModelIndex& current);
    QModelIndex currentItemIndex() const { return m_currentItemIndex; }
    void setCurrentItemIndex(const QModelIndex& index);
    int showMode() const { return m_showMode; }
    void setShowMode(int mode);

    void showPopup() override;
    // The face's text cut with "..." to the room the style gives it beside the icon.
    static QString elidedFaceText(const QStyleOptionComboBox& option, const QWidget* widget);
    // Wide enough for the catalogue's longest profile name, within reason;
    // a longer name is elided and shown whole in the tool tip.
    QSize sizeHint() const override;
    // The popup view; null until the popup first opens.
    FfProfileView* profileView() const { return m_view; }

    // Receives the popup's choice; connected by function pointer.
    void on_view_currentItemIndexChanged(const QModelIndex& idxItem);

signals:
    void currentItemIndexChanged(QModelIndex idxItem);

protected:
    void initStyleOption(QStyleOptionComboBox* option) const;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Where a choice made under "Recent Used" belongs: the group it was once
    // chosen under, or the choice itself when that group is gone.
    QModelIndex homeOfRecentChoice(const QModelIndex& index) const;
    // Keeps the chosen profile's row and group row where the catalogue now has them.
    void followCatalogue();
    FfProfileModelItem* currentProfile() const;
    void updateToolTip();
    // The combo box's size for a face showing a name this wide.
    QSize faceSize(int textWidth) const;
    // Forgets the measured names when they or their font change.
    void namesChanged();

    FfProfileModel* m_profileModel = nullptr;
    FfProfileView* m_view = nullptr;
    QModelIndex m_currentItemIndex;
    int m_showMode = SmallIconAndName;
    mutable int m_widestName = -1;
};
