#include "ScriptBatches.h"

namespace zeltosql {

ScriptBatches::Step ScriptBatches::add(QStringView line)
{
    const int number = number_++;
    if (goLines_.endsBatch(line))
        return Step::Ended;
    const SqlcmdLines::Line read = sqlcmd_.read(line, number);
    switch (read.kind) {
    case SqlcmdLines::Kind::Command: return Step::Read;
    case SqlcmdLines::Kind::Refused: said_ = read.text; return Step::Said;
    case SqlcmdLines::Kind::Undefined: said_ = read.text; return Step::Stopped;
    case SqlcmdLines::Kind::Text: break;
    }
    const QStringView text = read.text.isNull() ? line : QStringView(read.text);
    if (batch_.line == 0 && !text.trimmed().isEmpty())
        batch_.line = number;
    batch_.text.append(text).append(QLatin1Char('\n'));
    return Step::Read;
}

} // namespace zeltosql
