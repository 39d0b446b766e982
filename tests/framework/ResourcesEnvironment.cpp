#include "uxSrcMgr.h"

#include <gtest/gtest.h>

namespace {

// Every test of the executable runs on the built installation tree, whose
// resources (skins above all) are found before anything asks for them.
class ResourcesEnvironment : public testing::Environment
{
public:
    void SetUp() override { uxSrcMgr::setResourcesPathOverride(QStringLiteral(VC_TREE_DIR "/Resources")); }
};

const testing::Environment* const environment = testing::AddGlobalTestEnvironment(new ResourcesEnvironment);

} // namespace
