/*
 * Declares top(), an int function taking no arguments, defined in Top.cpp.
 */
#pragma once

int top();
