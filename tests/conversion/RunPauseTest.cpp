#include "RunPause.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

char letterOf(RunPause::Command command)
{
    switch (command) {
    case RunPause::Command::HoldEngine:
        return 'H';
    case RunPause::Command::ResumeEngine:
        return 'R';
    case RunPause::Command::StartOutput:
        return 'S';
    case RunPause::Command::Nothing:
        break;
    }
    return 0;
}

// Plays the events of a run, one letter each, and returns what the run was
// told to do and what it showed:
//   p  Pause clicked         c  Continue clicked
//   h  the engine held       r  the engine started or resumed
//   e  the output ended      s  the next output is to start (answers + or w)
// The run is told H (hold the engine), R (resume it) or S (start the output
// that waited). After each event: '|' when Continue shows, '.' when Pause shows.
std::string play(const std::string& events)
{
    RunPause pause;
    std::string seen;
    for (char event : events) {
        RunPause::Command command = RunPause::Command::Nothing;
        switch (event) {
        case 'p':
            command = pause.ask();
            break;
        case 'c':
            command = pause.release();
            break;
        case 'h':
            command = pause.engineHeld();
            break;
        case 'r':
            command = pause.engineRunning();
            break;
        case 'e':
            pause.outputEnded();
            break;
        case 's':
            seen += pause.mayStartOutput() ? '+' : 'w';
            break;
        }
        if (char letter = letterOf(command))
            seen += letter;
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
        {"srphcr", "+..H||R..", "while converting: the engine holds and resumes"},
        {"srpesc", "+..H||w|S.", "the engine could not hold (its output just ended): the next output waits"},
        {"srepsc", "+...|w|S.", "between two outputs: the next output waits"},
        {"spsc", "+.|w|S.", "while the output is set up, before its start: it waits"},
        {"srphesc", "+..H|||w|S.", "held, then the output ended on its own: the next output waits"},
        {"sprhcr", "+.|H||R..", "asked while the engine started: held once it runs"},
        {"sprchr", "+.|H|.R..", "continued before the asked hold came: it resumes once it holds"},
        {"sprcec", "+.|H|...", "continued, and the output ended before any hold: nothing stays overdue"},
        {"srhc", "+..|R.", "the engine paused on its own: Continue resumes it"},
        {"srpcs", "+..H|.+.", "paused and continued before the next output: it starts at once"},
        {"srpesces", "+..H||w|S..+.", "one pause holds one output; the run goes on after"},
        {"srpp", "+..H||", "a second click changes nothing"},
        {"src", "+...", "Continue without a pause does nothing"},
        {"srphcprh", "+..H||R.|H||", "paused again before the resume came: held again once it runs"},
        {"srpcph", "+..H|.||", "paused, continued and paused before the hold came: the hold stands"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(play(c.events), c.seen) << c.moment << " (" << c.events << ")";
}

// An engine that answers each request when the test lets it: a request is
// taken at once (a second one of the same kind does nothing, as the bridge
// does), its answer waits in line.
struct LateEngine
{
    bool paused = false;
    std::deque<char> answers; // 'h' held, 'r' running

    void follow(RunPause::Command command)
    {
        if (command == RunPause::Command::HoldEngine && !paused) {
            paused = true;
            answers.push_back('h');
        } else if (command == RunPause::Command::ResumeEngine && paused) {
            paused = false;
            answers.push_back('r');
        }
    }
    bool answer(RunPause& pause)
    {
        if (answers.empty())
            return false;
        const char next = answers.front();
        answers.pop_front();
        follow(next == 'h' ? pause.engineHeld() : pause.engineRunning());
        return true;
    }
};

// Every order of clicks (p, c) and late answers (d) up to ten events, from
// an output whose start has not been answered yet: once every answer has
// come, the engine holds exactly when the last click was Pause, and the run
// shows so.
TEST(RunPause, EveryOrderOfClicksAndLateAnswersEndsAsTheLastClickAsked)
{
    const char letters[] = {'p', 'c', 'd'};
    for (int length = 1; length <= 10; ++length) {
        int count = 1;
        for (int i = 0; i < length; ++i)
            count *= 3;
        for (int n = 0; n < count; ++n) {
            std::string events;
            for (int i = 0, rest = n; i < length; ++i, rest /= 3)
                events += letters[rest % 3];
            RunPause pause;
            LateEngine engine;
            ASSERT_TRUE(pause.mayStartOutput());
            engine.answers.push_back('r');
            char lastClick = 'c';
            for (char event : events) {
                if (event == 'd') {
                    engine.answer(pause);
                    continue;
                }
                lastClick = event;
                engine.follow(event == 'p' ? pause.ask() : pause.release());
            }
            int answers = 0;
            while (engine.answer(pause))
                ASSERT_LT(++answers, 10) << events << ": the run and the engine answer each other for ever";
            ASSERT_EQ(engine.paused, lastClick == 'p') << events;
            ASSERT_EQ(pause.isAsked(), lastClick == 'p') << events;
        }
    }
}

} // namespace
