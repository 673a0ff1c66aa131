/*
 * Defines gate() as the sum of hidden() and low(), including sqlite3.h.
 */
#include "Gate.h"
#include "hidden/Hidden.h"
#include <sqlite3.h>

int gate()
{
    return hidden() + low();
}
