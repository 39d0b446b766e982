/*
 * Checks that cfg.info deciphers to the XML of cfg.xml, so the two files must be changed together.
 */
#include "ProductKey.h"
#include "uxSrcMgr.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(InstalledProduct, EncipheredProductFileReadsAsItsXml)
{
    const QString cfg = QString(VC_TREE_DIR) + "/Resources/cfg/";
    QFile info(cfg + "cfg.info");
    QFile xml(cfg + "cfg.xml");
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QByteArray data = info.readAll();
    EXPECT_FALSE(data.contains("<Config")) << "cfg.info is not enciphered";

    QString plain = QString::fromUtf8(xml.readAll());
    // Drops what follows the closing tag, such as a final newline, because the deciphered text
    // must end there.
    plain.truncate(plain.indexOf("</Config>") + int(qstrlen("</Config>")));
    EXPECT_EQ(uxSrcMgr::decipherInfoContent(data, ProductKey::kBuiltin, "</Config>"), plain);
}
