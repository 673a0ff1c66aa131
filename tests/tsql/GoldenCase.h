#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// One golden case: a SQL Server batch run on a fresh golden database.
struct Golden {
    const char* name;
    const char* batch;    // SQL Server text, run first
    const char* check;    // optional query run after it; its rows are compared
    const char* expected; // rows "a|b;c|d", or "#n" for SQL Server error n
};

inline void PrintTo(const Golden& g, std::ostream* os)
{
    *os << g.name;
}

inline std::string caseName(const ::testing::TestParamInfo<Golden>& p)
{
    return p.param.name;
}

class GoldenCase : public ::testing::TestWithParam<Golden> { };
