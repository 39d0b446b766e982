/*
 * Copies a judged name into a fixed-size record, which stays all zero when the name was refused,
 * failed or does not fit.
 */
#include "OutputAnswer.h"

#include <cstring>

namespace OutputAnswer {

COOutputAnswer Of(const OutputName& judged)
{
    COOutputAnswer answer;
    // These zeros also end the file text: the name copied below is always shorter than its field.
    std::memset(static_cast<void*>(&answer), 0, sizeof answer);
    if (judged.refused() || judged.error || judged.file.size() >= sizeof answer.file)
        return answer;
    answer.answer = judged.exists ? CO_NAME_REPLACE : CO_NAME_FREE;
    std::memcpy(answer.file, judged.file.data(), judged.file.size());
    answer.device = judged.device;
    answer.inode = judged.inode;
    answer.changedSeconds = judged.changed.tv_sec;
    answer.changedNanoseconds = judged.changed.tv_nsec;
    return answer;
}

} // namespace OutputAnswer
