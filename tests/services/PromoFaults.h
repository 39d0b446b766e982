/*
 * Lists faulty servers as rows of reply, mode and TLS choice for a test to loop over.
 */
#pragma once

#include "TestHttpServer.h"

#include <QByteArray>
#include <vector>

// Promotion servers whose answer must be neither remembered nor opened.
struct PromoFault
{
    const char* name;
    TestHttpServer::Mode mode;
    bool tls;
    QByteArray body;
};

inline std::vector<PromoFault> promoFaults()
{
    // The address itself is acceptable, so rows using it must fail for another reason. In the
    // oversized row, trailing spaces keep the XML valid and only the size is wrong.
    const QByteArray page = "<r><urls><PreviewUrl>http://127.0.0.1/bad</PreviewUrl></urls></r>";
    return {
        {"file answer", TestHttpServer::Answer, false,
         "<r><urls><PreviewUrl>file:///etc/passwd</PreviewUrl></urls></r>"},
        {"self-signed certificate", TestHttpServer::Answer, true, page},
        {"silent server", TestHttpServer::Silent, false, page},
        {"oversized body", TestHttpServer::Answer, false, page + QByteArray(2 * 1024 * 1024, ' ')},
        {"not http", TestHttpServer::Malformed, false, page},
    };
}
