#pragma once

#include <QString>

namespace ProfileExtension {

// Why a profile's extension cannot end an output name; empty when it can.
// The extension is one part of a name: a separator or ".." in it would put
// the output in another folder.
QString refusal(const QString& profileName, const QString& extension);

} // namespace ProfileExtension
