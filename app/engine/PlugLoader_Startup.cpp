/*
 * A global object's constructor starts the process registry during static initialisation.
 */
#include "PlugLoader.h"

namespace {

struct InitPlug
{
    InitPlug() { PlugLoader::startProcessRegistry(PlugLoader::moduleFolder()); }
};

InitPlug g_InitPlug;

} // namespace
