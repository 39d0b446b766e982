#pragma once

#include <QMap>
#include <QObject>

// Zoom mode per profile, kept in memory for the life of the process.
class FfProfileExtData : public QObject
{
    Q_OBJECT
public:
    explicit FfProfileExtData(QObject* parent = nullptr) : QObject(parent) {}

    int getProfilezoom(int profileID) const { return m_zoom.value(profileID, 1); }
    void addProfilezoom(int profileID, int zoom) { m_zoom.insert(profileID, zoom); }
    void setProfilezoom(int profileID, int zoom) { m_zoom.insert(profileID, zoom); }
    void removeProfilezoom(int profileID) { m_zoom.remove(profileID); }

private:
    QMap<int, int> m_zoom;
};
