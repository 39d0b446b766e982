#pragma once

// In the sanitizer build every program ends with an exit code of its own on a
// finding (an address error, undefined behaviour, a leak), so that whoever
// started it tells a finding from an ordinary failure.
// The tests' own code compiles without the instrumentation (it checks the
// programs, not itself) and learns of the build from VC_SANITIZER_BUILD.
// VC_ADDRESS_SANITIZER: this code itself is instrumented. GCC tells it by a
// macro, Clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
#define VC_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VC_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(VC_ADDRESS_SANITIZER) || defined(VC_SANITIZER_BUILD)
#define VC_SANITIZED 1
#endif

namespace SanitizerBuild {

#if defined(VC_SANITIZED)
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
