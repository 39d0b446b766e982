#include "RunPause.h"

RunPause::Resume RunPause::release()
{
    const bool asked = m_asked;
    m_asked = false;
    if (m_outputWaiting) {
        m_outputWaiting = false;
        return Resume::StartOutput;
    }
    if (m_engineHeld)
        return Resume::Engine;
    m_holdOverdue = asked;
    return Resume::Nothing;
}

bool RunPause::engineHeld()
{
    if (m_holdOverdue) {
        m_holdOverdue = false;
        return false;
    }
    m_engineHeld = true;
    m_asked = true;
    return true;
}

bool RunPause::mayStartOutput()
{
    if (!m_asked)
        return true;
    m_outputWaiting = true;
    return false;
}
