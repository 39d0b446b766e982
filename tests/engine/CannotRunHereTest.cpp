#include "RootOnly.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

void needsLoopDevices()
{
    VC_CANNOT_RUN_HERE("no loop devices here");
}

// CI's own setting, put back as it was.
class CiSetting
{
public:
    explicit CiSetting(const char* value)
    {
        if (const char* was = std::getenv("CI"))
            m_was = was;
        if (value)
            setenv("CI", value, 1);
        else
            unsetenv("CI");
    }
    ~CiSetting()
    {
        if (m_was)
            setenv("CI", m_was->c_str(), 1);
        else
            unsetenv("CI");
    }

private:
    std::optional<std::string> m_was;
};

} // namespace

// A test that lacks a facility of the machine skips and says what is
// missing, whoever runs it; it fails only where CI=true says the machine
// must have it.
TEST(CannotRunHere, SkipsSayingWhatIsMissingButWhereCiSaysTheMachineHasIt)
{
    const struct
    {
        const char* ci; // null: not set
        testing::TestPartResult::Type expected;
    } cases[] = {
        {nullptr, testing::TestPartResult::kSkip},
        {"", testing::TestPartResult::kSkip},
        {"false", testing::TestPartResult::kSkip},
        {"true", testing::TestPartResult::kFatalFailure},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ci ? std::string("CI=") + c.ci : std::string("CI not set"));
        testing::TestPartResultArray results;
        {
            const CiSetting ci(c.ci);
            const testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            needsLoopDevices();
        }
        ASSERT_EQ(results.size(), 1);
        const testing::TestPartResult& said = results.GetTestPartResult(0);
        EXPECT_EQ(said.type(), c.expected) << said.message();
        EXPECT_NE(std::string(said.message()).find("no loop devices here"), std::string::npos)
            << said.message();
    }
}
