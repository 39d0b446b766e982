#pragma once

#include <QString>
#include <vector>

// Sources that cannot be read, each with the reason the user must be told.
namespace SourceFaults {

struct Fault
{
    const char* what;
    QString address; // a path, or a "udvd:" address
    QString reason;
};

// A missing file, a folder, a symbolic link loop and an unreadable file
// made in dir, and a title and chapters the DVD fixture does not have (left
// out when the fixture cannot be made).
std::vector<Fault> make(const QString& dir);

} // namespace SourceFaults
