#pragma once

// Reaches up: low links nothing.
#include "top/Top.h"

int low();
