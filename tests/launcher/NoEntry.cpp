// Exports a single unmangled C symbol, something_else, that returns 1.
extern "C" __attribute__((visibility("default"))) int something_else()
{
    return 1;
}
