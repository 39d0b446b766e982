#include "RunPause.h"

RunPause::Resume RunPause::release()
{
    m_asked = false;
    if (m_outputWaiting) {
        m_outputWaiting = false;
        return Resume::StartOutput;
    }
    return m_engineHeld ? Resume::Engine : Resume::Nothing;
}

void RunPause::engineHeld()
{
    m_engineHeld = true;
    m_asked = true;
}

bool RunPause::mayStartOutput()
{
    if (!m_asked)
        return true;
    m_outputWaiting = true;
    return false;
}
