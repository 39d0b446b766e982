#pragma once

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class QLocale;
class QTranslator;

// The installation's resources: roots and paths, skins, languages and the
// product files. Created on the GUI thread; currentLanguage() may also be read
// from worker threads (product parameters depend on it).
class uxSrcMgr : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString currentSkin READ currentSkin WRITE setCurrentSkin)
    Q_PROPERTY(QString currentLanguage READ currentLanguage WRITE setCurrentLanguage)
public:
    static uxSrcMgr* instance();
    static void release();

    // Where the installation's resources are; by default bin/../Resources.
    // Set before the first instance() (tests, relocated installations).
    static void setResourcesPathOverride(const QString& path);
    static QString resourcesPath();
    QString productResourceRoot() const;
    static double getZoomDPI();

    QString profileFilePath() const;
    QString profileIconsPath() const;
    QString profileUserGroupFilePath() const;
    QString profileRecentUsedGroupFilePath() const;
    QString convertOutputLogPath() const;
    QString previewAudioPicturePath() const;
    static QString splashScreenImagePath(const QString& lang);
    static QString applicationIconPath();
    QString productDataDir() const;
    QString productTempDir() const;
    QString testOutputDir() const;
    // Per-user folder for the conversion engine's command-line log.
    QString conversionLogDir() const;
    // Names that folder to the conversion module, through the environment it
    // reads when an engine is set up; call at start, before threads run.
    void publishConversionLogDir() const;

    // Skins
    QStringList installSkins() const;
    bool isSkinInstalled(const QString& name) const;
    QString preferedSkin() const;
    QString currentSkin() const;
    QString nativeSkinName(const QString& name) const;
    void filterUnallowedSkins();
    void setCurrentSkin(const QString& name);
    void makeUpCSS(const QString& dir, QString& css);
    static QString fitUserScreen(const QString& text, double zoom);
    static QString platform();
    static QString versionString();
    static QString systemVersion();
    static QString applicationLargeIconPath();
    QString aboutImagePath() const;
    QString previewInitPictruePath() const;
    // The composed style sheet of the skin in force (also set on the
    // application when it is a QApplication).
    QString styleSheet() const;

    // Languages
    QStringList installLanguages() const;
    bool isLanguageInstalled(const QString& code) const;
    QString preferedLanguage() const;
    static QString localLanguage();
    static QString languageCodeFor(const QLocale& locale);
    // The locale whose formats (sizes, dates) go with a language: the
    // system's when it speaks that language, else the language's own; for
    // English on a system of another language, C, as without a language.
    static QLocale formatsFor(const QString& code, const QLocale& system);
    QString currentLanguage() const;
    void filterUnallowedLanguages();
    void setCurrentLanguage(const QString& code);
    static QString nativeLanguageName(const QString& code);
    static QString longLanguage(const QByteArray& code);
    static QString translateLanguage(const QString& name);

    // Product files
    QString productInfoContent() const;
    QString productExtendInfoContent() const;
    QString affiliateInfoContent() const;
    QString affiliateInfoExtContent(bool& foundInResources, QString& path) const;
    // Whether an affiliate ini file outside the Resources folder belongs to an
    // installation that holds this one.
    static bool isInEnclosingInstallation(const QString& resources, const QString& file);

    // The key of the enciphered product files: the one given here, else the
    // setting, else the built-in one. Keys shorter than 8 bytes are refused.
    bool setProductKey(const QByteArray& key);
    QByteArray productKey() const;
    static QString decipherInfoContent(const QByteArray& data, const QByteArray& key, const QString& closing);

signals:
    void skinChanged(QString strSkinName);
    void languageChanged(QString strLangName);

private:
    explicit uxSrcMgr(QObject* parent = nullptr);
    ~uxSrcMgr() override;

    void scan();
    QString readInfoFile(const QString& stem, const QString& closing) const;
    QString skinPicture(const QString& relative) const;
    void makeUpCSS(const QString& dir, QString& css, QSet<QString>& visited, int depth);
    void unregisterSkinFiles(const QStringList& files, const QString& root);

    static uxSrcMgr* m_pInstance;
    static QString m_strCurrentSkin;
    static QString m_strSkinRCRoot;

    QString m_strCurrentLanguage;
    QStringList m_installedSkins;
    QStringList m_installedLanguages;
    QStringList m_skinResourceFiles;
    QStringList m_languageResourceFiles;
    QList<QTranslator*> m_translators;
    QString m_strProductResourceRoot;

    QString m_strStyleSheet;
    QByteArray m_productKey;
    mutable QMutex m_languageLock;
};
