#pragma once

#include <QString>

namespace ProfileExtraParam {

// The first option of a profile's extra options that would set a filter
// graph ("-vf", "-af", "-filter:v", "-filter_complex" and the like); empty
// when there is none. The engine builds the filter graph itself, so a
// profile may not carry one.
QString filterOption(const QString& extra);

// Why a user profile cannot be saved; empty when it can.
QString refusal(const QString& extra);

} // namespace ProfileExtraParam
