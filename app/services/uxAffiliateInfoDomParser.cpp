/*
 * Fills a uxAffiliateInfo from two kinds of input, an XML text and an ini file, writing straight
 * into its members. Run after the XML pass, the ini pass keeps the affiliate type and code already
 * there when it has none of its own, but replaces the page addresses even with empty text. The
 * other way round, the XML pass overwrites what the ini gave. Control states go through
 * affControlState of the info object in both passes, so one rule turns text into a state number.
 */
#include "uxAffiliateInfoDomParser.h"

#include "uxAffiliateInfo.h"
#include "uxBoundedXml.h"
#include "uxProductInfo.h"

#include <QDomDocument>
#include <QSettings>

namespace {

// Exactly "false" clears a flag; anything else leaves it.
void clearOnFalse(const QString& text, bool& flag)
{
    // Blanks around the word are dropped but case counts: " false " clears the flag, "False" and
    // "0" leave it.
    if (text.trimmed() == "false")
        flag = false;
}

} // namespace

void uxAffiliateInfoDomParser::parseStringNode(const QDomElement& parent, const QString& name, QString& out)
{
    // A missing element gives a null QDomElement whose text is empty, so out is emptied rather
    // than left as it was. Of several elements with the same name the first one counts.
    out = parent.firstChildElement(name).text().trimmed();
}

void uxAffiliateInfoDomParser::parseStateNode(const QDomElement& parent, const QString& name, int& out,
                                              uxAffiliateInfo* info)
{
    // A missing element hands over an empty text, so affControlState decides which state an absent
    // entry gets.
    out = info->affControlState(parent.firstChildElement(name).text());
}

bool uxAffiliateInfoDomParser::parseAffiliateInfoContent(const QString& xml, uxAffiliateInfo* info)
{
    QDomDocument doc;
    // Nothing has been written to info yet, so a text that is malformed or nested too deep leaves
    // it as it was.
    if (!uxBoundedXml::load(&doc, xml))
        return false;
    const QDomElement root = doc.documentElement();
    // Reads an attribute of a direct child of the root; a missing child or attribute gives an
    // empty string.
    auto attribute = [&root](const char* name, const char* attr) {
        return root.firstChildElement(name).attribute(attr).trimmed();
    };
    using A = uxAffiliateInfo;
    // Points into the info object's own array, so the int references passed to parseStateNode
    // below write there directly.
    int* states = info->m_states;

    info->m_strAffiliateType = attribute("affiliate_type", "value");
    info->m_strAffiliateID = attribute("purchase_code", "value");
    info->m_strCustomVersion = attribute("custom_version", "value");
    parseStringNode(root, "custom_homepage", info->m_strHomePage);
    parseStringNode(root, "custom_product_url", info->m_strProductUrl);
    parseStringNode(root, "custom_support_url", info->m_strSupportUrl);
    parseStringNode(root, "custom_supportEmail_url", info->m_strSupportEMail);
    parseStringNode(root, "custom_after_uninstall_url", info->m_strAfterUninstallUrl);
    parseStringNode(root, "custom_after_install_url", info->m_strAfterInstallUrl);
    parseStringNode(root, "custom_after_install_force_url", info->m_strAfterInstallForceUrl);
    parseStringNode(root, "custom_facebook_url", info->m_strFacebookUrl);
    parseStringNode(root, "custom_after_install_counting_url", info->m_strInstallCountingUrl);
    // One element carries two settings: its text is the address read above, its "enable" attribute
    // the state.
    states[A::StateInstallCounting] =
        info->affControlState(attribute("custom_after_install_counting_url", "enable"));
    parseStringNode(root, "custom_after_uninstall_counting_url", info->m_strUninstallCountingUrl);
    states[A::StateUninstallCounting] =
        info->affControlState(attribute("custom_after_uninstall_counting_url", "enable"));
    parseStateNode(root, "custom_hide_facebook", states[A::StateFacebook], info);
    parseStateNode(root, "custom_hide_homepage_link", states[A::StateHomePage], info);
    parseStateNode(root, "custom_hide_product_link", states[A::StateProduct], info);
    parseStateNode(root, "custom_hide_support_link", states[A::StateSupport], info);
    parseStateNode(root, "custom_hide_supportEmail_link", states[A::StateSupportEMail], info);
    parseStateNode(root, "custom_hide_help_local", states[A::StateHelpLocal], info);
    parseStateNode(root, "custom_hide_help_online", states[A::StateHelpOnline], info);
    parseStateNode(root, "custom_hide_update", states[A::StateUpdate], info);
    // These two flags can be cleared here but not set, so an absent element leaves the value the
    // info object came with.
    clearOnFalse(root.firstChildElement("custom_homepage_showlink_onAboutDlg").text(),
                 info->m_bHomePageShowLinkWhenHidden);
    clearOnFalse(root.firstChildElement("custom_pop_feedback_whenSupportHide").text(),
                 info->m_bPopFeedbackWhenSupportHidden);
    return true;
}

bool uxAffiliateInfoDomParser::parseAffiliateInfoExtContent(QSettings& ini, bool ownFolder,
                                                            uxAffiliateInfo* info)
{
    auto text = [&ini](const QString& key) { return ini.value(key, QString()).toString(); };
    using A = uxAffiliateInfo;
    int* states = info->m_states;

    // An empty or missing entry keeps the type and code already in info, unlike the addresses
    // further down.
    const QString type = text("aff_type");
    if (!type.isEmpty())
        info->m_strAffiliateType = type;
    const QString code = text("aff_code");
    if (!code.isEmpty())
        info->m_strAffiliateID = code;
    // With ownFolder the version stands at the top of the ini and is taken even when empty.
    // Otherwise it is looked up in a group named after the product: for a native name "Abc" the
    // key is "Abc/sub_product_cusver", and an empty value keeps the earlier version.
    if (ownFolder) {
        info->m_strCustomVersion = text("custom_version").trimmed();
    } else {
        const QString version =
            text(QString("%1/sub_product_cusver").arg(uxProductInfo::instance()->productNativeName()));
        if (!version.isEmpty())
            info->m_strCustomVersion = version;
    }
    // Assigned without a test, so a missing key empties what the XML pass had set. The
    // after-uninstall, forced after-install and uninstall-counting addresses are not read here and
    // keep their values.
    info->m_strHomePage = text("custom_homepage").trimmed();
    info->m_strProductUrl = text("custom_product_url").trimmed();
    info->m_strSupportUrl = text("custom_support_url").trimmed();
    info->m_strSupportEMail = text("custom_supportEmail_url").trimmed();
    info->m_strAfterInstallUrl = text("custom_after_install_url").trimmed();
    info->m_strInstallCountingUrl = text("custom_after_install_counting_url").trimmed();
    info->m_strFacebookUrl = text("custom_facebook_url").trimmed();

    // Pairs each ini key with its index in m_states. The install-counting state has a key of its
    // own here, as an ini entry has no "enable" attribute to carry it.
    const struct
    {
        const char* key;
        int state;
    } stateKeys[] = {
        {"custom_hide_homepage_link", A::StateHomePage},
        {"custom_hide_product_link", A::StateProduct},
        {"custom_hide_support_link", A::StateSupport},
        {"custom_hide_supportEmail_link", A::StateSupportEMail},
        {"custom_hide_help_local", A::StateHelpLocal},
        {"custom_hide_help_online", A::StateHelpOnline},
        {"custom_hide_update", A::StateUpdate},
        {"custom_hide_facebook", A::StateFacebook},
        {"access_url_after_install", A::StateInstallCounting},
    };
    // Every state in the table is written again, a missing key passing an empty text to
    // affControlState.
    for (const auto& k : stateKeys)
        states[k.state] = info->affControlState(text(k.key));
    clearOnFalse(text("custom_homepage_showlink_onAboutDlg"), info->m_bHomePageShowLinkWhenHidden);
    clearOnFalse(text("custom_pop_feedback_whenSupportHide"), info->m_bPopFeedbackWhenSupportHidden);
    // No key is required, so an ini holding none of them still counts as read.
    return true;
}
