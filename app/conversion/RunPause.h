#pragma once

// The user's pause of a conversion run. A pause asked at any moment holds
// wherever the run is: the engine holds the output it converts, and an
// output not yet started waits for Continue. The run asks this state what
// to do; it never drops the user's command.
class RunPause
{
public:
    enum class Resume
    {
        Nothing,    // nothing is held: the output runs on
        Engine,     // the engine holds the output: resume it
        StartOutput // the next output waits: start it
    };

    // The run shows Continue and its clock stands.
    bool isAsked() const { return m_asked; }
    bool isEngineHeld() const { return m_engineHeld; }
    bool isOutputWaiting() const { return m_outputWaiting; }
    // Asked while the engine ran on (an output being set up or just
    // ending): the engine is to be held once it converts.
    bool needsEngineHold() const { return m_asked && !m_engineHeld && !m_outputWaiting; }

    void ask() { m_asked = true; }
    Resume release();

    // The engine paused its output (also one the user did not pause).
    // False when the hold came after the user had already continued: the
    // engine is to go on at once.
    bool engineHeld();
    // The engine started or resumed an output.
    void engineResumed()
    {
        m_engineHeld = false;
        m_holdOverdue = false;
    }
    // The output ended; the engine holds nothing, a pause still stands.
    void outputEnded()
    {
        m_engineHeld = false;
        m_holdOverdue = false;
    }
    // Whether the next output may start now; while paused it waits.
    bool mayStartOutput();

private:
    bool m_asked = false;
    bool m_engineHeld = false;
    bool m_outputWaiting = false;
    // Continued before the engine held the output it was asked to hold.
    bool m_holdOverdue = false;
};
