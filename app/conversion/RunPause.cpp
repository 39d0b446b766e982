#include "RunPause.h"

RunPause::Command RunPause::ask()
{
    if (m_asked)
        return Command::Nothing;
    m_asked = true;
    // A hold or resume already asked is answered first; the answer meets
    // the pause then.
    if (m_engine != Engine::Running)
        return Command::Nothing;
    m_engine = Engine::Holding;
    return Command::HoldEngine;
}

RunPause::Command RunPause::release()
{
    if (!m_asked)
        return Command::Nothing;
    m_asked = false;
    if (m_outputWaiting) {
        m_outputWaiting = false;
        return Command::StartOutput;
    }
    if (m_engine != Engine::Held)
        return Command::Nothing;
    m_engine = Engine::Resuming;
    return Command::ResumeEngine;
}

RunPause::Command RunPause::engineHeld()
{
    const Engine before = m_engine;
    m_engine = Engine::Held;
    // A hold nobody asked for is the engine's own: the run shows it paused.
    if (before == Engine::Running || before == Engine::None)
        m_asked = true;
    if (m_asked)
        return Command::Nothing;
    m_engine = Engine::Resuming;
    return Command::ResumeEngine;
}

RunPause::Command RunPause::engineRunning()
{
    m_engine = Engine::Running;
    if (!m_asked)
        return Command::Nothing;
    m_engine = Engine::Holding;
    return Command::HoldEngine;
}

bool RunPause::mayStartOutput()
{
    if (!m_asked)
        return true;
    m_outputWaiting = true;
    return false;
}
