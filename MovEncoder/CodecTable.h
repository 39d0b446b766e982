#pragma once

#include <cstddef>
#include <cstdint>

// The codec names that profiles carry, and the QuickTime codec type of each.
class CodecTable
{
public:
    struct Row
    {
        const char* name;
        uint32_t type;
    };

    // Names longer than this are no name of the table and are not read further.
    static const size_t kMaxName = 63;

    // The rows in lookup order, the end row (null name) last.
    static const Row* rows();
    // The codec type of a name, 0 when the name is null, over-long or not a row.
    static uint32_t typeOf(const char* name);
};
