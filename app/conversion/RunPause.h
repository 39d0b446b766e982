#pragma once

// The user's pause of a conversion run. A pause asked at any moment holds
// wherever the run is: the engine holds the output it converts, and an
// output not yet started waits for Continue. The run asks this state what
// to do; it never drops the user's command.
//
// The engine answers a hold or a resume when it gets to it, and the user may
// click again before the answer comes. So the state keeps what the user asked
// apart from what the engine was told and has answered: one request to the
// engine at a time, and each answer is met with what the user asks by then.
// Whatever the order of clicks and answers, the engine ends held when the last
// click was Pause and running when it was Continue.
class RunPause
{
public:
    // What the run is to do now.
    enum class Command
    {
        Nothing,
        HoldEngine,   // ask the engine to hold its output
        ResumeEngine, // ask the engine to resume its output
        StartOutput   // start the output that waited
    };

    // The run shows Continue and its clock stands.
    bool isAsked() const { return m_asked; }
    bool isOutputWaiting() const { return m_outputWaiting; }

    // Pause clicked.
    Command ask();
    // Continue clicked.
    Command release();
    // The engine holds its output (also one the user did not pause).
    Command engineHeld();
    // The engine started or resumed an output.
    Command engineRunning();
    // The output ended; the engine holds nothing, a pause still stands.
    void outputEnded() { m_engine = Engine::None; }
    // Whether the next output may start now; while paused it waits.
    bool mayStartOutput();

private:
    enum class Engine
    {
        None, // no output runs: being set up, waiting, or ended
        Running,
        Holding, // told to hold, its answer not come yet
        Held,
        Resuming, // told to resume, its answer not come yet
    };

    bool m_asked = false;
    bool m_outputWaiting = false;
    Engine m_engine = Engine::None;
};
