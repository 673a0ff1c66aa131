#pragma once

#include <QHash>
#include <QString>

namespace ado {

// A connection string read as ADO reads it: "key=value" pairs separated by
// ";", keys blind to case with the blanks around them ignored ("Database =x"
// is the key Database), values trimmed and optionally quoted or in braces
// ("{a;b}}c}" is the value "a;b}c", taken literally).
class ConnectionString {
public:
    explicit ConnectionString(const QString& text);
    // The value of the first of the keys present, or an empty text.
    QString value(std::initializer_list<const char*> keys) const;
    bool has(const char* key) const;

    QString provider() const { return value({"provider"}); }
    QString server() const { return value({"server", "data source", "address", "addr", "network address"}); }
    QString database() const { return value({"database", "initial catalog"}); }
    QString user() const { return value({"uid", "user id", "user"}); }
    // "Create=yes" (or true/1/si) asks for a new file when it is missing.
    bool createRequested() const;

    // A value written into a connection string, quoted so that ";", "=" and
    // blanks stay part of it (a quote character of the other kind is kept,
    // one of the same kind cannot be written and is dropped).
    static QString quoted(QString value);
    // A value written into a connection string so that it is read back as
    // written, whatever it holds: in braces with "}" doubled when it holds
    // anything a connection string reads (";", "=", braces, a leading quote,
    // blanks around it), as it is otherwise.
    static QString literal(const QString& value);

private:
    QHash<QString, QString> values_;
};

// Whether a server value is written in this layer's own form that names the
// engine together with its address ("sqlite", "pg:HOST[:PORT]"): callers
// pass such a value on whole instead of reading a host and port out of it.
bool isEngineAddress(const QString& server);

} // namespace ado
