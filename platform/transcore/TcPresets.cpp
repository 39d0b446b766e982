/*
 * Resolves a preset path, compares its folder with the one located from the loaded library's own
 * file, then parses the text into options. Failures before parsing leave only a note and empty
 * args; a parse failure returns false.
 */
#include "TcPresets.h"

#include "KernelPath.h"
#include "TcArgs.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <sstream>

namespace {

std::string presetFolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // Keeps the root's slash: "/a" gives "/", "/p/a" gives "/p".
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

} // namespace

std::string TcPresets::Own()
{
    Dl_info info = {};
    if (!dladdr(reinterpret_cast<void*>(&TcPresets::Own), &info) || !info.dli_fname)
        return std::string();
    // Resolved before its folder is taken, so a linked library leads to the tree it really lies
    // in.
    const std::string library = KernelPath::Real(info.dli_fname);
    if (library.empty())
        return std::string();
    return KernelPath::Real(presetFolderOf(library) + "/../Resources/ffpresets");
}

bool TcPresets::Read(const std::string& path, std::vector<std::string>* args, std::string* note,
                     std::string* error)
{
    args->clear();
    const std::string file = KernelPath::Real(path);
    if (file.empty()) {
        *note = "no preset file \"" + path + "\"; the codec's defaults apply";
        return true;
    }
    const std::string own = Own();
    // The folders must be equal, so a file in a subfolder is refused too.
    if (own.empty() || presetFolderOf(file) != own) {
        *note = "the preset file \"" + path + "\" is not one of the program's own" +
                (own.empty() ? std::string() : " (" + own + ")") + "; the codec's defaults apply";
        return true;
    }
    // Opens the resolved name just compared, not path, which may be a link.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *note = "no preset file \"" + path + "\"; the codec's defaults apply";
        return true;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!TcArgs::PresetArgs(text.str(), args, error)) {
        *error = "preset file \"" + path + "\": " + *error;
        return false;
    }
    return true;
}
