#pragma once

#include "OutputName.h"
#include "ff_records.h"

// A judgement of an output's name as the records carry it to the engine:
// the name was free, or led to the file the user agreed to replace. A name
// that could not be judged, or a link that is not followed, is left to the
// engine, which refuses it with its reason.
namespace OutputAnswer {

COOutputAnswer Of(const OutputName& judged);

} // namespace OutputAnswer
