#include "platform/files/InfoOptions.h"

#include "ZeltoVersion.h"

#include <cstring>

namespace files {

QString versionLine(const QString& program)
{
    return program + QLatin1Char(' ') + QStringLiteral(ZELTO_VERSION);
}

bool answerInfoOption(int argc, char** argv, const QString& program, const QString& help, std::FILE* out)
{
    if (argc < 2 || !argv[1])
        return false;
    const char* option = argv[1];
    QString text;
    if (std::strcmp(option, "--version") == 0 || std::strcmp(option, "-V") == 0)
        text = versionLine(program) + QLatin1Char('\n');
    else if (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0)
        text = help.endsWith(QLatin1Char('\n')) ? help : help + QLatin1Char('\n');
    else
        return false;
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), out);
    std::fflush(out);
    return true;
}

} // namespace files
