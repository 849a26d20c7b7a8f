/*
 * Passes the arguments to qMain, whose result becomes the exit status.
 */
#include "app/startup.h"

int main(int argc, char *argv[])
{
    return qMain(argc, argv);
}
