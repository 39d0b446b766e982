#include "RunPause.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Plays the events of a run, one letter each, and returns what the run was
// told to do and what it showed:
//   p  Pause clicked         c  Continue clicked (answers N, E or S)
//   h  the engine held (answers R when it is to resume at once)
//   r  the engine started or resumed
//   e  the output ended       s  the next output is to start (answers + or w)
// After each event: '|' when Continue shows, '.' when Pause shows.
std::string play(const std::string& events)
{
    RunPause pause;
    std::string seen;
    for (char event : events) {
        switch (event) {
        case 'p':
            pause.ask();
            break;
        case 'c':
            switch (pause.release()) {
            case RunPause::Resume::Nothing:
                seen += 'N';
                break;
            case RunPause::Resume::Engine:
                seen += 'E';
                break;
            case RunPause::Resume::StartOutput:
                seen += 'S';
                break;
            }
            break;
        case 'h':
            if (!pause.engineHeld())
                seen += 'R';
            break;
        case 'r':
            pause.engineResumed();
            break;
        case 'e':
            pause.outputEnded();
            break;
        case 's':
            seen += pause.mayStartOutput() ? '+' : 'w';
            break;
        }
        seen += pause.isAsked() ? '|' : '.';
    }
    return seen;
}

TEST(RunPause, APauseAskedAtAnyMomentHoldsUntilContinue)
{
    const struct
    {
        const char* events;
        const char* seen;
        const char* moment;
    } cases[] = {
        {"srphcr", "+..||E..", "while converting: the engine holds and resumes"},
        {"srpesc", "+..||w|S.", "the engine could not hold (its output just ended): the next output waits"},
        {"srepsc", "+...|w|S.", "between two outputs: the next output waits"},
        {"spsc", "+.|w|S.", "while the output is set up, before its start: it waits"},
        {"srphesc", "+..|||w|S.", "held, then the output ended on its own: the next output waits"},
        {"sprc", "+.||N.", "asked while the engine started: nothing held, the output runs on"},
        {"sprhc", "+.|||E.", "asked while the engine started, held after: resumed"},
        {"sprchhc", "+.||N.R.|E.",
         "continued before the asked hold came: it resumes at once; a later hold is the engine's own"},
        {"sprcec", "+.||N..N.", "continued, and the output ended before any hold: nothing stays overdue"},
        {"srhc", "+..|E.", "the engine paused on its own: Continue resumes it"},
        {"srpcs", "+..|N.+.", "paused and continued before the next output: it starts at once"},
        {"srpesces", "+..||w|S..+.", "one pause holds one output; the run goes on after"},
        {"srpp", "+..||", "a second click changes nothing"},
        {"src", "+..N.", "Continue without a pause does nothing"},
        {"srchc", "+..N.|E.", "a Continue without a pause leaves the engine's own hold standing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(play(c.events), c.seen) << c.moment << " (" << c.events << ")";
}

TEST(RunPause, TheEngineIsHeldOnceItConvertsWhenAskedDuringItsSetUp)
{
    RunPause pause;
    EXPECT_TRUE(pause.mayStartOutput());
    pause.ask();
    EXPECT_TRUE(pause.needsEngineHold()) << "asked while the output was being set up";
    pause.engineHeld();
    EXPECT_FALSE(pause.needsEngineHold());
    pause.outputEnded();
    EXPECT_FALSE(pause.mayStartOutput());
    EXPECT_TRUE(pause.isOutputWaiting());
    EXPECT_FALSE(pause.needsEngineHold()) << "a waiting output has no engine to hold";
    EXPECT_EQ(pause.release(), RunPause::Resume::StartOutput);
    EXPECT_FALSE(pause.isOutputWaiting());
    EXPECT_FALSE(pause.needsEngineHold());
}

} // namespace
