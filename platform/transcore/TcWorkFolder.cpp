/*
 * Picks the parent folder for a run's work folder and passes it to WorkFolder.
 */
#include "TcWorkFolder.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

TcWorkFolder::TcWorkFolder() : WorkFolder(Base(), "vc-transcore-", WithContents)
{
}

std::string TcWorkFolder::Base()
{
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    struct stat st;
    // lstat does not follow links, so a symlink fails S_ISDIR here.
    if (runtime && runtime[0] == '/' && lstat(runtime, &st) == 0 && S_ISDIR(st.st_mode) &&
        st.st_uid == geteuid() && (st.st_mode & 077) == 0)
        return runtime;
    const char* temp = getenv("TMPDIR");
    return temp && *temp ? temp : "/tmp";
}
