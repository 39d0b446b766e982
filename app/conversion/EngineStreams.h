#pragma once

struct CIInput;

// The list chooses a source's video, audio and subtitle streams by their
// probed ids (a container's track ids); the engine maps streams by their
// number in the file. Turns each choice into that number when the probed stream has the id;
// an index into external audio is left as it is.
namespace EngineStreams {

void toStreamNumbers(CIInput& input);

} // namespace EngineStreams
