#include "platform/odbc/ServerRows.h"

namespace ado::odbc {

ServerRows::ServerRows(std::unique_ptr<Statement> statement, QString text, std::vector<ColumnInfo> columns)
    : statement_(std::move(statement)), text_(std::move(text)), columns_(std::move(columns))
{
    count_ = statement_->rowCount();
}

ServerRows::~ServerRows()
{
    reader_.reset(); // unbinds before the statement goes
}

bool ServerRows::next(Row& row, RawRow* raw)
{
    if (raw)
        raw->clear();
    if (!reader_)
        reader_ = std::make_unique<RowReader>(statement_->session(), statement_->get(), columns_, count_);
    return reader_->next(row);
}

void ServerRows::rewind()
{
    if (!reader_)
        return; // not a row read yet
    reader_.reset();
    statement_->close();
    statement_->execute(text_);
    count_ = statement_->rowCount();
}

long ServerRows::count()
{
    if (count_ >= 0)
        return count_;
    // A driver that does not tell: the rows of a second run, counted.
    Statement counter(statement_->session());
    counter.execute(text_);
    RowReader reader(counter.session(), counter.get(), columns_);
    long n = 0;
    for (Row row; reader.next(row);)
        ++n;
    return count_ = n;
}

} // namespace ado::odbc
