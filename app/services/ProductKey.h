#pragma once

// The key the installation's enciphered product files are made with. The
// resource manager reads it from a setting and falls back to this value; the
// build tool that makes the .info files uses the same one.
namespace ProductKey {

inline constexpr char kBuiltin[] = "VConv-VideoConverter-Key";

} // namespace ProductKey
