#pragma once

// The size of a benchmark's generated data: ZELTO_BENCH_ROWS when it is set
// to a whole number above zero, the benchmark's own size otherwise (so
// scale_bench can run one benchmark at several sizes).

#include <QtGlobal>

namespace bench {

inline int FilasBench(int porDefecto)
{
    const int n = qEnvironmentVariableIntValue("ZELTO_BENCH_ROWS");
    return n > 0 ? n : porDefecto;
}

} // namespace bench
