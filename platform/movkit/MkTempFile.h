#pragma once

#include <string>

// Creates a new empty file beside target, hidden, named after it with tag
// and suffix, never one that exists. Returns 0 or an MK_ERR_ code.
int mkCreateFileBeside(const std::string& target, const char* tag, const char* suffix, std::string* path);
