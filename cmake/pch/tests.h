// What every test program includes: the windows' headers, GoogleTest and
// Qt Test (target_precompile_headers, cmake/Zelto.cmake).
#pragma once
#include "widgets.h"

#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
