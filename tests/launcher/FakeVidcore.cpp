#include <cstdio>
#include <cstdlib>

// Writes the arguments it is given, one a line, to $VC_FAKE_ARGS and returns
// $VC_FAKE_RESULT.
extern "C" __attribute__((visibility("default"))) int main_entry(int argc, char** argv)
{
    if (const char* path = std::getenv("VC_FAKE_ARGS")) {
        if (FILE* f = std::fopen(path, "w")) {
            for (int i = 1; i < argc; ++i)
                std::fprintf(f, "%s\n", argv[i]);
            std::fclose(f);
        }
    }
    const char* result = std::getenv("VC_FAKE_RESULT");
    return result ? std::atoi(result) : 0;
}
