#include "model/tallyfixture.h"
#include "testsupport.h"
#include "windowfixture.h"

#include "ui_window.h"

// A lower layer's class named in passing.
class Tally *shownTally = nullptr;

int main()
{
    return 0;
}
