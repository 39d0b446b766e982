/*
 * Gives the framework tests a ready-made dialog and a way to load known product information.
 * ClientDialog builds its layout and finishes the base class set-up in its constructor.
 * loadTestProduct edits the installation's cfg.xml in memory and feeds it to a fresh
 * uxProductInfo, optionally with a TestAffiliate whose fields a test can change.
 */
#pragma once

#include "UrlCatcher.h"
#include "uxDialogBase.h"

#include <QCoreApplication>
#include <QFrame>
#include <QVBoxLayout>

// A dialog the way forms build them: a client frame with a vertical layout.
class ClientDialog : public uxDialogBase
{
public:
    // Without a client the outer layout stays empty, and client and body remain null.
    explicit ClientDialog(Qt::WindowFlags flags = Qt::WindowFlags(), bool withClient = true,
                          bool showTitle = true)
        : uxDialogBase(nullptr, flags)
    {
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        if (withClient) {
            client = new QFrame(this);
            client->setObjectName("uxDialogExClient");
            auto* inner = new QVBoxLayout(client);
            inner->setContentsMargins(0, 0, 0, 0);
            body = new QFrame(client);
            body->setMinimumSize(200, 80);
            inner->addWidget(body);
            outer->addWidget(client);
        }
        // Comes last, so that the base class finds the layout and the named client frame already
        // in place.
        postCreateDerivedDialog(showTitle, true, nullptr);
    }

    QFrame* client = nullptr;
    QFrame* body = nullptr;
};

#include "uxAffiliateSource.h"
#include "uxProductInfo.h"

#include <QFile>

// Product information from the installation's cfg.xml with test addresses
// and company title; control states from a settable affiliate source.
struct TestAffiliate : uxAffiliateSource
{
    int homeState = 2;
    int supportState = 2;
    bool onlyShowHomeLink = true;
    bool productReplaced = false;
    bool productUrlReplaced() const override { return productReplaced; }
    int homePageControlState() const override { return homeState; }
    int supportControlState() const override { return supportState; }
    bool homePageOnlyShowLinkWhenHided() const override { return onlyShowHomeLink; }
};

// The replacements match exact text: an address element that is already filled in cfg.xml keeps
// its value, and the default title puts the same text back. The file on disk is not changed.
inline void loadTestProduct(const QString& companyTitle = QStringLiteral("VConv"),
                            uxAffiliateSource* affiliate = nullptr, bool withAddresses = true)
{
    QFile file(QStringLiteral(VC_SOURCE_DIR "/resources/cfg/cfg.xml"));
    file.open(QIODevice::ReadOnly);
    QString xml = QString::fromUtf8(file.readAll());
    xml.replace("<Title>VConv</Title>", "<Title>" + companyTitle + "</Title>");
    if (withAddresses) {
        xml.replace("<HomePage></HomePage>", "<HomePage>http://127.0.0.1/home</HomePage>");
        xml.replace("<SupportUrl></SupportUrl>", "<SupportUrl>https://127.0.0.1/support</SupportUrl>");
        xml.replace("<ProductUrl></ProductUrl>", "<ProductUrl>http://127.0.0.1/product</ProductUrl>");
    }
    // The shared instance is released first, so that values parsed for an earlier test do not
    // carry over. The affiliate source is set before the content is parsed.
    uxProductInfo::release();
    uxProductInfo* info = uxProductInfo::instance();
    info->setAffiliateSource(affiliate);
    info->parseProductInfoContent(xml);
}
