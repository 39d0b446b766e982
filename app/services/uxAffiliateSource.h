/*
 * Gives product information a base class with a working default for each query, so a subclass
 * overrides just what it can answer and callers need no test for a missing customisation. The
 * class holds no data: the two parse methods take their input without keeping it, and the answers
 * do not depend on whether they were called.
 */
#pragma once

#include <QString>

class QSettings;

// What product information asks of the affiliate customisation. The answers
// here are those of an installation without one: no custom value in force and
// every control state "not configured" (2).
class uxAffiliateSource
{
public:
    // Virtual, so that deleting a subclass object through this type runs its own destructor.
    virtual ~uxAffiliateSource() = default;

    // Reports success without looking at the text, so having no customisation is not taken for a
    // failed read.
    virtual bool parseAffiliateInfoContent(const QString&) { return true; }
    virtual bool parseAffiliateInfoExtContent(QSettings&, bool) { return true; }

    // In this and the string getters below, an empty string means that no custom value is in
    // force.
    virtual QString affiliateType() const { return QString(); }
    virtual QString affiliateID() const { return QString(); }
    virtual QString customVersion() const { return QString(); }
    virtual QString homePage() const { return QString(); }
    virtual QString productUrl() const { return QString(); }
    virtual QString supportUrl() const { return QString(); }
    virtual QString supportEMailUrl() const { return QString(); }
    virtual QString facebookUrl() const { return QString(); }
    virtual QString afterInstallUrl() const { return QString(); }
    virtual QString afterInstallForceUrl() const { return QString(); }
    virtual QString afterUninstallUrl() const { return QString(); }
    virtual QString afterInstallCountingUrl() const { return QString(); }
    virtual QString afterUninstallCountingUrl() const { return QString(); }

    virtual int homePageControlState() const { return 2; }
    virtual int productControlState() const { return 2; }
    virtual int supportControlState() const { return 2; }
    virtual int supportEMailControlState() const { return 2; }
    virtual int helpLocalControlState() const { return 2; }
    virtual int helpOnlineControlState() const { return 2; }
    virtual int updateControlState() const { return 2; }
    virtual int facebookControlState() const { return 2; }
    virtual int afterInstallCountingControlState() const { return 2; }
    virtual int afterUninstallCountingControlState() const { return 2; }
    // Agrees with the empty productUrl() above; a subclass that changes one has to consider the
    // other.
    virtual bool productUrlReplaced() const { return false; }
    // This flag and the next default to true, so it takes an override to switch either off.
    virtual bool homePageOnlyShowLinkWhenHided() const { return true; }
    virtual bool popFeedbackWhenSupportHided() const { return true; }
};
