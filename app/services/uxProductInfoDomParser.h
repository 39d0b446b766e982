/*
 * Declares the parser that fills a uxProductInfo from XML and ini texts; it holds no state of its
 * own, and results go into the object passed in.
 */
#pragma once

#include <QString>

class QDomDocument;
class QDomNode;
class uxProductInfo;

class uxProductInfoDomParser
{
public:
    bool parseProductInfoContent(const QString& text, uxProductInfo* info);
    void parserCompany(const QDomNode& node, uxProductInfo* info);
    void parserProgram(const QDomNode& node, uxProductInfo* info);
    void parserProduct(const QDomNode& node, const QDomDocument& doc, uxProductInfo* info);
    bool parseProductExtendInfoContent(const QString& text, uxProductInfo* info);
    bool parseAffiliateInfoContent(const QString& text, uxProductInfo* info);
    /* The text is used only when the path is empty. */
    bool parseAffiliateInfoExtContent(const QString& text, uxProductInfo* info, const QString& path,
                                      bool foundInResources, bool updateCase);
    void parseAffExtAuxiliaryFun(const QString& text, const QString& key, bool& flag);
};
