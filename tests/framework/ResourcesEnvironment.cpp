#include "uxSrcMgr.h"

#include <gtest/gtest.h>

namespace {

// Every framework test runs on the built installation tree, with the Default skin.
class ResourcesEnvironment : public testing::Environment
{
public:
    void SetUp() override { uxSrcMgr::setResourcesPathOverride(QStringLiteral(VC_TREE_DIR "/Resources")); }
};

const testing::Environment* const environment = testing::AddGlobalTestEnvironment(new ResourcesEnvironment);

} // namespace
