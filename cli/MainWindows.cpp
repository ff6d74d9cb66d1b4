/*
 * Runs the whole program in this process and returns its exit status.
 */
#include "Dtuctl.h"

int main(int argc, char** argv)
{
    return DtuctlFullMain(argc, argv);
}
