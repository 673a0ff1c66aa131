#pragma once

#include <QByteArray>
#include <QString>

namespace toolkit {

// The text of a file's bytes: UTF-8 when they are valid UTF-8 (a leading
// byte-order mark dropped), Windows-1252 otherwise. Plain ASCII reads the
// same either way.
QString DecodificarTexto(QByteArray bytes);

} // namespace toolkit
