#pragma once

// Shuts the machine down after a conversion run. The run asks the one in
// force; tests put a recording one in its place.
class ShutDownService
{
public:
    virtual ~ShutDownService() = default;
    // Asks the system to power off; false when it was refused or not asked.
    virtual bool shutDown() = 0;

    // The service in force: the one set, else the system's own.
    static ShutDownService* current();
    // Not owned; null puts the system's own back.
    static void setCurrent(ShutDownService* service);
};
