#pragma once

// In the sanitizer build every program ends with an exit code of its own on a
// finding (an address error, undefined behaviour, a leak), so that whoever
// started it tells a finding from an ordinary failure.
namespace SanitizerBuild {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kActive = true;
#else
constexpr bool kActive = false;
#endif

constexpr int kFindingExitCode = 86;

// True when a child that ended this way ended on a finding.
constexpr bool isFinding(bool normalExit, int exitCode)
{
    return kActive && normalExit && exitCode == kFindingExitCode;
}

} // namespace SanitizerBuild
