#pragma once

#include "I_FfConverter.h"
#include "I_FfPreview.h"

#include <QByteArray>

#include <memory>

// The engine modules of the built tree, loaded and registered once, and
// objects of them that release themselves.
namespace EngineModules {

struct Releaser
{
    void operator()(I_Plug* p) const
    {
        if (p)
            p->Release();
    }
};
typedef std::unique_ptr<I_FfConverter, Releaser> ConverterPtr;
typedef std::unique_ptr<I_FfPreview, Releaser> PreviewPtr;

ConverterPtr newConverter();
PreviewPtr newPreview();

// A context that renders frames of width x height to the event, for a
// 320x240 input at the address with video stream 0 and audio stream 1.
std::unique_ptr<FfPreviewContext> previewContext(FfPreviewEvent* event, const QByteArray& address,
                                                 int width = 160, int height = 120);

// Polls a converter until it leaves the running state; its last state.
int runToEnd(I_FfConverter* conv, int timeoutMs = 60000);

} // namespace EngineModules
