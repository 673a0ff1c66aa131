#pragma once

#include "platform/ado/Connection.h"
#include "platform/engine/AdoEnums.h"
#include "platform/engine/ColumnInfo.h"
#include "platform/variant/Variant.h"

#include <QStringList>
#include <memory>

namespace ado {

class DatabaseEngine;
class TableWriter;

// The cursor behind a Recordset: its columns, a window of rows read lazily
// from the engine (or all rows, for updatable and schema recordsets), the
// position, and the pending edit of an updatable one.
class RecordsetImpl {
public:
    RecordsetImpl();
    ~RecordsetImpl();
    RecordsetImpl(const RecordsetImpl&) = delete;
    RecordsetImpl& operator=(const RecordsetImpl&) = delete;

    int cursorType = adOpenForwardOnly;
    int lockType = adLockReadOnly;
    int cursorLocation = adUseServer;
    ConnectionPtr connection;
    QString source;
    long options = -1; // as last opened, for Requery

    // Opens on a query: runs it through the connection (errors raised).
    void open(const QString& text, const ConnectionPtr& conn);
    // Opens on rows already made (schema rowsets).
    void openRows(const ConnectionPtr& conn, std::vector<ColumnInfo> columns, std::unique_ptr<RowSource> rows,
                  long count);
    // Adopts the result of Connection::Execute.
    void adopt(const ConnectionPtr& conn, std::vector<ColumnInfo> columns, std::unique_ptr<RowSource> rows);
    void close();
    void closedByConnection();
    bool isOpen() const { return open_; }

    bool bof();
    bool eof();
    long recordCount();
    long absolutePosition();
    void setAbsolutePosition(long position);
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(long count);
    std::vector<Row> getRows(long rows);

    int fieldCount() const;
    int fieldIndex(const QString& name) const; // -1 when unknown
    const ColumnInfo& column(int index) const;
    vb::Variant value(int index);
    // The current row's value in place: no copy; valid until the cursor
    // moves or the row changes.
    const vb::Variant& valueRef(int index);
    vb::Variant originalValue(int index);
    void setValue(int index, const vb::Variant& v);

    void addNew();
    void update();
    void cancelUpdate();
    void deleteCurrent();
    EditModeEnum editMode() const { return editMode_; }
    bool updatable() const { return updatable_; }
    // Rows held in memory now (a lazy recordset keeps a window of them).
    long rowsInMemory() const { return rowsHeld(); }

private:
    void requireOpen() const;
    void reset();
    void start(const ConnectionPtr& conn, std::vector<ColumnInfo> columns, std::unique_ptr<RowSource> rows);
    void makeUpdatable();
    // Whether row `index` exists, read up to it when it lies ahead.
    bool ensureRow(long index) { return (index >= base_ && index < base_ + rowsHeld()) || readUpTo(index); }
    bool readUpTo(long index);
    // A row to read into: one the window let go of, or a new one.
    Row spareRow();
    void dropOldestRows();
    bool fetch(Row& row, RawRow* raw);
    bool empty();
    long rowsHeld() const { return static_cast<long>(rows_.size()); }
    Row& currentRow();
    void finishEditBeforeMove();
    [[noreturn]] void raise(const std::exception& failure);
    DatabaseEngine& engine() const;
    TableWriter& rowWriter();

    bool open_ = false;
    std::vector<ColumnInfo> columns_;
    std::unique_ptr<RowSource> feed_;
    bool buffered_ = false; // every row is held (no more to fetch)
    std::vector<Row> rows_;
    std::vector<Row> spare_;   // rows the window let go of, reused for the next ones
    std::vector<RawRow> raws_; // updatable recordsets: the stored values
    long base_ = 0;            // index of rows_[0]
    long fetched_ = 0;         // rows read from the source so far
    bool exhausted_ = false;
    bool anyRow_ = false;
    long total_ = -1;
    long pos_ = 0; // -1 BOF; past the last row EOF
    bool deletedCurrent_ = false;
    int inferredLeft_ = 0;

    bool updatable_ = false;
    QString baseTable_;
    std::unique_ptr<TableWriter> writer_;
    EditModeEnum editMode_ = adEditNone;
    Row editRow_;
    std::vector<bool> changed_;
    long positionBeforeAdd_ = 0;
    DatabaseEngine* engine_ = nullptr;
    Connection* attachedTo_ = nullptr; // the connection that closes this recordset with it
};

} // namespace ado
