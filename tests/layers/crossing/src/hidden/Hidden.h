/*
 * Declares hidden(), bringing in Low.h and sqlite3.h along with it.
 */
#pragma once

#include "low/Low.h"
#include <sqlite3.h>

int hidden();
