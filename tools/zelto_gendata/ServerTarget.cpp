// Rows written to a database server through the program's own connection,
// in the SQL Server dialect it translates: the parameters become literals
// (texts quoted with every apostrophe doubled, so no value leaves its
// literal), and the rows of each insert go together, 500 to a statement.

#include "RowTarget.h"

#include "platform/ado/Recordset.h"
#include "platform/variant/Conversions.h"
#include "platform/variant/VbError.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

#include <stdexcept>
#include <utility>

namespace gendata {

namespace {

constexpr qsizetype kRowsPerInsert = 500;

class ServerTarget;

// A statement cut at its parameters: text, parameter, text ...
struct Template {
    QStringList pieces; // one more than parameters
    std::vector<int> parameters;

    explicit Template(const QString& sql)
    {
        QString piece;
        for (qsizetype i = 0; i < sql.size(); ++i) {
            if (sql[i] == QLatin1Char('?') && i + 1 < sql.size() && sql[i + 1].isDigit()) {
                qsizetype j = i + 1;
                while (j < sql.size() && sql[j].isDigit())
                    ++j;
                pieces << piece;
                piece.clear();
                parameters.push_back(sql.mid(i + 1, j - i - 1).toInt());
                i = j - 1;
            } else {
                piece += sql[i];
            }
        }
        pieces << piece;
    }
    int highest() const
    {
        int n = 0;
        for (const int p : parameters)
            n = std::max(n, p);
        return n;
    }
};

class ServerStatement : public RowStatement {
public:
    ServerStatement(ServerTarget& target, const QString& sql);
    RowStatement& text(int i, const std::string& v) override
    {
        return bind(i,
                    QStringLiteral("N'") + QString::fromStdString(v).replace(QLatin1Char('\''), QLatin1String("''"))
                        + QLatin1Char('\''));
    }
    RowStatement& integer(int i, std::int64_t v) override { return bind(i, QString::number(v)); }
    RowStatement& real(int i, double v) override { return bind(i, QString::number(v, 'f', 4)); }
    RowStatement& null(int i) override { return bind(i, QStringLiteral("NULL")); }
    // Written YYYYMMDD HH:MM:SS, which SQL Server reads the same under any
    // date order.
    RowStatement& dateTime(int i, const std::string& v) override
    {
        QString t = QString::fromStdString(v);
        if (t.size() < 10 || t[4] != QLatin1Char('-') || t[7] != QLatin1Char('-'))
            throw std::runtime_error("not a date: " + v);
        t.remove(7, 1).remove(4, 1);
        return bind(i, QLatin1Char('\'') + t + QLatin1Char('\''));
    }
    void run() override;
    std::string firstText() override;
    std::vector<std::string> allTexts() override;

private:
    RowStatement& bind(int i, QString literal)
    {
        if (i < 1 || i > static_cast<int>(values_.size()))
            throw std::runtime_error("no parameter " + std::to_string(i));
        values_[static_cast<std::size_t>(i - 1)] = std::move(literal);
        return *this;
    }
    QString written(const Template& t) const
    {
        QString out = t.pieces.front();
        for (std::size_t k = 0; k < t.parameters.size(); ++k)
            out += values_[static_cast<std::size_t>(t.parameters[k] - 1)] + t.pieces[static_cast<qsizetype>(k) + 1];
        return out;
    }

    ServerTarget& target_;
    QString head_;       // an insert of values: the text up to its VALUES
    Template statement_; // the whole statement, or the row of values
    std::vector<QString> values_;
};

class ServerTarget : public RowTarget {
public:
    explicit ServerTarget(ado::ConnectionPtr connection) : connection_(std::move(connection)) { }

    std::unique_ptr<RowStatement> prepare(const char* sql) override
    {
        return std::make_unique<ServerStatement>(*this, QString::fromUtf8(sql));
    }
    void begin() override { connection_->BeginTrans(); }
    void commit() override
    {
        flush();
        connection_->CommitTrans();
    }

    // Holds a row of an insert; every held row is written, in the order the
    // inserts were first used, once one insert has enough of them.
    void hold(const QString& head, QString row)
    {
        auto it = std::find_if(held_.begin(), held_.end(), [&](const auto& h) { return h.first == head; });
        if (it == held_.end()) {
            held_.emplace_back(head, QStringList());
            it = std::prev(held_.end());
        }
        it->second << std::move(row);
        if (it->second.size() >= kRowsPerInsert)
            flush();
    }
    void flush()
    {
        for (auto& [head, rows] : held_) {
            if (!rows.isEmpty())
                execute(head + rows.join(QStringLiteral(",\n")));
            rows.clear();
        }
    }
    ado::RecordsetPtr execute(const QString& sql)
    {
        try {
            return connection_->Execute(sql);
        } catch (const vb::VbError& e) {
            throw std::runtime_error(e.Description().toStdString() + "\n" + sql.left(300).toStdString());
        }
    }

private:
    ado::ConnectionPtr connection_;
    std::vector<std::pair<QString, QStringList>> held_;
};

// "INSERT ... VALUES (...)" is held row by row; anything else runs at once.
QString insertHead(const QString& sql)
{
    if (!sql.trimmed().startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive))
        return {};
    const qsizetype at = sql.indexOf(QLatin1String(" VALUES "), 0, Qt::CaseInsensitive);
    return at < 0 ? QString() : sql.left(at + 8);
}

ServerStatement::ServerStatement(ServerTarget& target, const QString& sql)
    : target_(target), head_(insertHead(sql)), statement_(head_.isEmpty() ? sql : sql.mid(head_.size()))
{
    values_.resize(static_cast<std::size_t>(statement_.highest()), QStringLiteral("NULL"));
}

void ServerStatement::run()
{
    if (!head_.isEmpty()) {
        target_.hold(head_, written(statement_));
        return;
    }
    target_.flush();
    target_.execute(written(statement_));
}

std::string ServerStatement::firstText()
{
    target_.flush();
    const ado::RecordsetPtr rs = target_.execute(written(statement_));
    if (rs->State() != ado::adStateOpen || rs->EOF_())
        return {};
    const vb::Variant v = rs->fields().Item(0).Value();
    return v.isNull() ? std::string() : vb::CStr(v).toStdString();
}

std::vector<std::string> ServerStatement::allTexts()
{
    target_.flush();
    const ado::RecordsetPtr rs = target_.execute(written(statement_));
    std::vector<std::string> rows;
    if (rs->State() != ado::adStateOpen)
        return rows;
    for (; !rs->EOF_(); rs->MoveNext()) {
        const vb::Variant v = rs->fields().Item(0).Value();
        rows.push_back(v.isNull() ? std::string() : vb::CStr(v).toStdString());
    }
    return rows;
}

} // namespace

std::unique_ptr<RowTarget> serverTarget(ado::ConnectionPtr connection)
{
    return std::make_unique<ServerTarget>(std::move(connection));
}

} // namespace gendata
