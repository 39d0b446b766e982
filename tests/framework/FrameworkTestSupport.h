#pragma once

#include "uxDialogBase.h"

#include <QFrame>
#include <QVBoxLayout>

// A dialog the way forms build them: a client frame with a vertical layout.
class ClientDialog : public uxDialogBase
{
public:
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
        postCreateDerivedDialog(showTitle, true, nullptr);
    }

    QFrame* client = nullptr;
    QFrame* body = nullptr;
};
