#include "DvdFixture.h"
#include "ToolMadeMedia.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

// Makes a folder of media that the test programs share, before any test that
// reads it starts: made by the first test to ask, its making counted against
// that test's time, which on two busy cores it outlasted.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const char* what = argc == 2 ? argv[1] : "";
    QString folder;
    if (strcmp(what, "toolmade") == 0) {
        folder = ToolMadeMedia::folder();
    } else if (strcmp(what, "dvd") == 0) {
        folder = DvdFixture::folder();
    } else {
        fprintf(stderr, "usage: vc_test_fixtures toolmade|dvd\n");
        return 2;
    }
    if (folder.isEmpty()) {
        fprintf(stderr, "the %s media could not be made\n", what);
        return 1;
    }
    printf("%s\n", qPrintable(folder));
    return 0;
}
