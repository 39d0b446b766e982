#pragma once

#include <libcue.h>

extern "C" {

// The text of one CD-TEXT field (0 to 15) of the 0-based track index, or null.
// The caller checks the index against cd_get_ntrack. An empty field gives an
// empty text, never the text of another field.
__attribute__((visibility("default"))) const char* cd_get_n_title(Cd* cd, int index, int field);
}
