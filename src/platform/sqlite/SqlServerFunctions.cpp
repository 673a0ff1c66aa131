#include "platform/sqlite/SqlServerFunctions.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace ado::sqlite {
namespace {

unsigned char foldAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

int compareCi(void*, int la, const void* pa, int lb, const void* pb)
{
    auto a = static_cast<const unsigned char*>(pa);
    auto b = static_cast<const unsigned char*>(pb);
    while (la > 0 && a[la - 1] == ' ')
        --la;
    while (lb > 0 && b[lb - 1] == ' ')
        --lb;
    const int n = std::min(la, lb);
    for (int i = 0; i < n; ++i) {
        const unsigned char x = foldAscii(a[i]);
        const unsigned char y = foldAscii(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return la == lb ? 0 : (la < lb ? -1 : 1);
}

} // namespace

void registerSqlServerFunctions(sqlite3* db)
{
    sqlite3_create_collation_v2(db, "SSCI", SQLITE_UTF8, nullptr, compareCi, nullptr);
}

} // namespace ado::sqlite
