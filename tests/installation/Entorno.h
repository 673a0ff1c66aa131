#pragma once

#include "platform/files/ProgramFiles.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace testsupport {

// Environment variables set (or unset) for one test and given back after it;
// the reports of unwritable files start afresh and go to no reporter.
class Entorno {
public:
    Entorno() { files::resetUnwritableReports(); }
    ~Entorno()
    {
        for (auto it = previos_.rbegin(); it != previos_.rend(); ++it) {
            if (it->second)
                qputenv(it->first.constData(), *it->second);
            else
                qunsetenv(it->first.constData());
        }
        files::setUnwritableReporter({});
        files::resetUnwritableReports();
    }
    Entorno(const Entorno&) = delete;
    Entorno& operator=(const Entorno&) = delete;

    Entorno& poner(const char* nombre, const QString& valor)
    {
        guardar(nombre);
        qputenv(nombre, valor.toUtf8());
        return *this;
    }
    Entorno& quitar(const char* nombre)
    {
        guardar(nombre);
        qunsetenv(nombre);
        return *this;
    }

private:
    void guardar(const char* nombre)
    {
        previos_.emplace_back(QByteArray(nombre),
                              qEnvironmentVariableIsSet(nombre) ? std::optional<QByteArray>(qgetenv(nombre))
                                                                : std::nullopt);
    }
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> previos_;
};

} // namespace testsupport
