#pragma once

#include "I_FfConverter.h"
#include "I_FfPreview.h"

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

// Polls a converter until it leaves the running state; its last state.
int runToEnd(I_FfConverter* conv, int timeoutMs = 60000);

} // namespace EngineModules
