#include "RunApplication.h"
#include "SafeFile.h"

int main(int argc, char** argv)
{
    // A save beyond a file size limit fails with a message instead of ending the program.
    IgnoreFileSizeSignal();
    return RunApplication(argc, argv);
}
