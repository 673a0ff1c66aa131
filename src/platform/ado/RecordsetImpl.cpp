#include "platform/ado/RecordsetImpl.h"

#include "platform/ado/AdoError.h"
#include "platform/ado/ConnectionInternal.h"
#include "platform/engine/DatabaseEngine.h"
#include "platform/engine/FineDates.h"
#include "platform/engine/ProviderFailure.h"
#include "platform/variant/Conversions.h"
#include "platform/variant/VbError.h"

#include <limits>

namespace ado {

namespace {

// Rows kept behind the current one while a lazy recordset is walked: between
// kWindow and twice as many.
constexpr long kWindow = 512;
// Rows a walk holds before its window is made room for in one go.
constexpr long kShortWalk = 64;

// ADO's type for a value of a column with no declared type.
DataTypeEnum inferredType(const vb::Variant& value)
{
    switch (value.type()) {
    case vb::VarType::Long:
    case vb::VarType::Integer: return adInteger;
    case vb::VarType::Decimal: return value.decimalValue().scale == 0 ? adBigInt : adNumeric;
    case vb::VarType::Double:
    case vb::VarType::Single: return adDouble;
    case vb::VarType::Date: return adDBTimeStamp;
    case vb::VarType::Currency: return adCurrency;
    case vb::VarType::Boolean: return adBoolean;
    default: return adVarChar;
    }
}

bool isSizedText(const ColumnInfo& c)
{
    return c.typeClass == tsql::TypeClass::Text && c.definedSize > 0
        && (c.type == adVarChar || c.type == adChar || c.type == adVarWChar || c.type == adWChar);
}

// binary(n) or varbinary(n): its bytes are a text's characters, one byte each.
bool isSizedBinary(const ColumnInfo& c)
{
    return c.typeClass == tsql::TypeClass::Binary && c.definedSize > 0 && (c.type == adVarBinary || c.type == adBinary);
}

// A decimal or numeric column: its values are kept exactly.
bool exactNumeric(const ColumnInfo& c)
{
    return c.type == adNumeric || c.type == adDecimal;
}

vb::Variant convertForColumn(const ColumnInfo& c, const vb::Variant& v)
{
    if (v.isEmpty() || v.isNull())
        return vb::Variant::null();
    using tsql::TypeClass;
    // Already of the column's kind: nothing to convert.
    if ((c.typeClass == TypeClass::Text && v.type() == vb::VarType::String)
        || (c.typeClass == TypeClass::Date && v.type() == vb::VarType::Date)
        || (c.typeClass == TypeClass::Money && v.type() == vb::VarType::Currency)
        || (c.typeClass == TypeClass::Bit && v.type() == vb::VarType::Boolean)
        || (c.typeClass == TypeClass::Real && v.type() == vb::VarType::Double && !exactNumeric(c))
        || (c.typeClass == TypeClass::Real && v.type() == vb::VarType::Decimal && exactNumeric(c))
        || (c.typeClass == TypeClass::Integer && c.type == adInteger && v.type() == vb::VarType::Long))
        return v;
    try {
        switch (c.typeClass) {
        case TypeClass::Text: return vb::Variant(vb::CStr(v));
        case TypeClass::Integer:
            if (c.type == adSmallInt)
                return vb::Variant::integer(vb::CInt(v));
            if (c.type == adUnsignedTinyInt) {
                const std::int16_t i = vb::CInt(v);
                if (i < 0 || i > 255)
                    throw vb::VbError(vb::err::Overflow, QStringLiteral("Overflow"));
                return vb::Variant::integer(i);
            }
            if (c.type == adBigInt) {
                // A whole number or text is taken exactly: a double has no
                // room for a bigint's last digits.
                if (v.type() == vb::VarType::Integer || v.type() == vb::VarType::Long)
                    return vb::Variant(v.intValue());
                if (v.type() == vb::VarType::Decimal) {
                    const auto whole = v.decimalValue().wholeValue();
                    if (!whole)
                        throw vb::VbError(vb::err::Overflow, QStringLiteral("Overflow"));
                    return vb::Variant(*whole);
                }
                if (v.type() == vb::VarType::String) {
                    bool whole = false;
                    const qlonglong n = v.stringValue().trimmed().toLongLong(&whole);
                    if (whole)
                        return vb::Variant(static_cast<std::int64_t>(n));
                }
                const double d = std::nearbyint(vb::CDbl(v));
                if (!(d > -9.2e18 && d < 9.2e18))
                    throw vb::VbError(vb::err::Overflow, QStringLiteral("Overflow"));
                return vb::Variant(static_cast<std::int64_t>(d));
            }
            return vb::Variant(static_cast<int>(vb::CLng(v)));
        case TypeClass::Real: return exactNumeric(c) ? vb::Variant(vb::CDec(v)) : vb::Variant(vb::CDbl(v));
        case TypeClass::Money:
            if (v.type() == vb::VarType::Decimal) {
                // As the server converts a decimal to money: half away from zero.
                const auto scaled = v.decimalValue().rescaled(4);
                if (!scaled || scaled->units > std::numeric_limits<std::int64_t>::max()
                    || scaled->units < std::numeric_limits<std::int64_t>::min())
                    throw vb::VbError(vb::err::Overflow, QStringLiteral("Overflow"));
                return vb::Variant(vb::Currency{static_cast<std::int64_t>(scaled->units)});
            }
            return vb::Variant(vb::CCur(v));
        case TypeClass::Bit: return vb::Variant(vb::CBool(v));
        case TypeClass::Date:
            // A time(n) typed with more digits than a Date holds keeps them.
            if (c.type == adDBTime && keepsFineFraction(c) && v.type() == vb::VarType::String)
                if (const auto fine = fineTimeText(c, v.stringValue()))
                    return vb::Variant(*fine);
            return vb::Variant(vb::CDate(v));
        case TypeClass::Binary:
            // binary(n) holds n bytes: a shorter value is padded with zero
            // bytes, as SQL Server pads it.
            if (c.type == adBinary && v.type() == vb::VarType::String && v.stringValue().size() < c.definedSize)
                return vb::Variant(v.stringValue().leftJustified(c.definedSize, QChar(0)));
            return v;
        case TypeClass::Other: return v;
        }
    } catch (const vb::VbError&) {
        raiseAdo(err::WrongType, QStringLiteral("ADODB.Field"));
    }
    return v;
}

} // namespace

RecordsetImpl::RecordsetImpl() = default;

RecordsetImpl::~RecordsetImpl()
{
    if (attachedTo_)
        attachedTo_->detach(this);
}

TableWriter& RecordsetImpl::rowWriter()
{
    if (!writer_)
        writer_ = engine().tableWriter(baseTable_, columns_);
    return *writer_;
}

DatabaseEngine& RecordsetImpl::engine() const
{
    if (!engine_)
        raiseAdo(err::ObjectClosed);
    return *engine_;
}

void RecordsetImpl::raise(const std::exception& failure)
{
    if (const auto* f = dynamic_cast<const EngineFailure*>(&failure))
        raiseProvider(connection.get(), *f);
    if (const auto* e = dynamic_cast<const vb::VbError*>(&failure))
        throw *e;
    throw vb::VbError(hresult::Unspecified, QString::fromUtf8(failure.what()),
                      engine_ ? engine_->providerName() : QStringLiteral("ADODB.Recordset"));
}

void RecordsetImpl::requireOpen() const
{
    if (!open_)
        raiseAdo(err::ObjectClosed);
}

void RecordsetImpl::reset()
{
    if (attachedTo_)
        attachedTo_->detach(this);
    attachedTo_ = nullptr;
    engine_ = nullptr;
    open_ = false;
    columns_.clear();
    feed_.reset();
    buffered_ = false;
    rows_.clear();
    spare_.clear();
    raws_.clear();
    base_ = fetched_ = 0;
    exhausted_ = anyRow_ = false;
    total_ = -1;
    pos_ = 0;
    deletedCurrent_ = false;
    inferredLeft_ = 0;
    updatable_ = false;
    writer_.reset();
    baseTable_.clear();
    editMode_ = adEditNone;
    editRow_.clear();
    changed_.clear();
}

void RecordsetImpl::start(const ConnectionPtr& conn, std::vector<ColumnInfo> columns, std::unique_ptr<RowSource> rows)
{
    connection = conn;
    engine_ = conn ? conn->databaseEngine() : nullptr;
    if (engine_) {
        attachedTo_ = conn.get();
        conn->attach(this);
    }
    columns_ = std::move(columns);
    feed_ = std::move(rows);
    for (const ColumnInfo& c : columns_)
        inferredLeft_ += c.inferred ? 1 : 0;
    open_ = true;
    pos_ = 0;
    if (lockType != adLockReadOnly && lockType != adLockUnspecified)
        makeUpdatable();
    else if (inferredLeft_ > 0)
        ensureRow(0); // the first row gives expression columns their types
}

void RecordsetImpl::open(const QString& text, const ConnectionPtr& conn)
{
    if (open_)
        raiseAdo(err::ObjectOpen);
    if (!conn || conn->State() != adStateOpen)
        raiseAdo(err::ObjectClosed, QStringLiteral("ADODB.Recordset"));
    source = text;
    DatabaseEngine::BatchOutcome outcome = runOnConnection(*conn, text);
    if (!outcome.lastQuery) { // a statement that returns no rows leaves the recordset closed
        connection = conn;
        return;
    }
    start(conn, std::move(outcome.lastQuery->columns), std::move(outcome.lastQuery->rows));
}

void RecordsetImpl::openRows(const ConnectionPtr& conn, std::vector<ColumnInfo> columns,
                             std::unique_ptr<RowSource> rows, long count)
{
    reset();
    lockType = adLockReadOnly;
    cursorType = adOpenStatic;
    start(conn, std::move(columns), std::move(rows));
    total_ = count;
}

void RecordsetImpl::adopt(const ConnectionPtr& conn, std::vector<ColumnInfo> columns, std::unique_ptr<RowSource> rows)
{
    reset();
    start(conn, std::move(columns), std::move(rows));
}

void RecordsetImpl::makeUpdatable()
{
    QString table;
    for (const ColumnInfo& c : columns_) {
        if (c.baseTable.isEmpty())
            continue;
        if (table.isEmpty())
            table = c.baseTable;
        else if (table.compare(c.baseTable, Qt::CaseInsensitive) != 0)
            return; // a join: read-only
    }
    if (table.isEmpty())
        return;
    // Every row is read now, with the values as stored, so that an update can
    // find its row and tell whether someone else changed it meanwhile.
    try {
        Row row;
        RawRow raw;
        while (feed_ && feed_->next(row, &raw)) {
            rows_.push_back(row);
            raws_.push_back(raw);
        }
    } catch (const std::exception& e) {
        raise(e);
    }
    feed_.reset();
    buffered_ = true;
    exhausted_ = true;
    anyRow_ = !rows_.empty();
    fetched_ = rowsHeld();
    updatable_ = true;
    baseTable_ = table;
    for (std::size_t i = 0; i < columns_.size() && !rows_.empty(); ++i)
        if (columns_[i].inferred && !rows_.front()[i].isNull()) {
            columns_[i].type = inferredType(rows_.front()[i]);
            columns_[i].settled = true;
        }
}

void RecordsetImpl::close()
{
    requireOpen();
    reset();
}

void RecordsetImpl::closedByConnection()
{
    reset();
}

bool RecordsetImpl::fetch(Row& row, RawRow* raw)
{
    try {
        if (!feed_ || !feed_->next(row, raw))
            return false;
    } catch (const std::exception& e) {
        exhausted_ = true;
        raise(e);
    }
    if (inferredLeft_ > 0) {
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            ColumnInfo& c = columns_[i];
            if (c.inferred && !c.settled && !row[i].isNull()) {
                c.type = inferredType(row[i]);
                c.definedSize = c.type == adVarChar ? 8000 : 8;
                c.settled = true;
                --inferredLeft_;
            }
        }
    }
    return true;
}

bool RecordsetImpl::readUpTo(long index)
{
    if (index < 0)
        return false;
    if (buffered_ || (exhausted_ && index >= fetched_))
        return false;
    if (index < base_) { // behind the window: read again from the start
        try {
            feed_->rewind();
        } catch (const std::exception& e) {
            raise(e);
        }
        rows_.clear();
        base_ = fetched_ = 0;
        exhausted_ = false;
        Row skipped;
        const long target = std::max(0L, index - kWindow);
        while (fetched_ < target) {
            if (!fetch(skipped, nullptr)) {
                exhausted_ = true;
                total_ = fetched_;
                return false;
            }
            ++fetched_;
        }
        base_ = fetched_;
    }
    while (index >= base_ + rowsHeld()) {
        Row row = spareRow();
        if (!fetch(row, nullptr)) {
            exhausted_ = true;
            total_ = fetched_;
            return false;
        }
        anyRow_ = true;
        // A long walk holds the whole window: made room for once, not by
        // doubling, which would copy the rows again at each step.
        if (rows_.size() == rows_.capacity() && rowsHeld() >= kShortWalk)
            rows_.reserve(static_cast<std::size_t>(2 * kWindow + 1));
        rows_.push_back(std::move(row));
        ++fetched_;
        if (rowsHeld() > 2 * kWindow)
            dropOldestRows();
    }
    return true;
}

Row RecordsetImpl::spareRow()
{
    if (spare_.empty())
        return {};
    Row row = std::move(spare_.back());
    spare_.pop_back();
    return row;
}

void RecordsetImpl::dropOldestRows()
{
    // Their storage serves the rows read next.
    spare_.insert(spare_.end(), std::make_move_iterator(rows_.begin()),
                  std::make_move_iterator(rows_.begin() + kWindow));
    rows_.erase(rows_.begin(), rows_.begin() + kWindow);
    base_ += kWindow;
}

bool RecordsetImpl::empty()
{
    if (buffered_)
        return rows_.empty() && editMode_ != adEditAdd;
    return !anyRow_ && !ensureRow(0);
}

bool RecordsetImpl::bof()
{
    requireOpen();
    return empty() || pos_ < 0;
}

bool RecordsetImpl::eof()
{
    requireOpen();
    if (empty())
        return true;
    if (pos_ < 0)
        return false;
    return !ensureRow(pos_);
}

long RecordsetImpl::recordCount()
{
    requireOpen();
    if (buffered_)
        return rowsHeld();
    if (total_ >= 0)
        return total_;
    if (exhausted_)
        return total_ = fetched_;
    try {
        total_ = feed_->count();
    } catch (const std::exception& e) {
        raise(e);
    }
    return total_;
}

long RecordsetImpl::absolutePosition()
{
    requireOpen();
    if (empty())
        return -1;
    if (pos_ < 0)
        return -2;
    if (!ensureRow(pos_))
        return -3;
    return pos_ + 1;
}

void RecordsetImpl::setAbsolutePosition(long position)
{
    requireOpen();
    finishEditBeforeMove();
    if (position < 1 || !ensureRow(position - 1))
        raiseAdo(err::BadArguments);
    pos_ = position - 1;
    deletedCurrent_ = false;
}

void RecordsetImpl::finishEditBeforeMove()
{
    if (editMode_ != adEditNone)
        update();
}

void RecordsetImpl::moveFirst()
{
    requireOpen();
    finishEditBeforeMove();
    deletedCurrent_ = false;
    pos_ = 0;
    if (empty())
        raiseAdo(err::NoCurrentRecord);
}

void RecordsetImpl::moveLast()
{
    requireOpen();
    finishEditBeforeMove();
    deletedCurrent_ = false;
    if (empty())
        raiseAdo(err::NoCurrentRecord);
    pos_ = recordCount() - 1;
    ensureRow(pos_);
}

void RecordsetImpl::moveNext()
{
    requireOpen();
    finishEditBeforeMove();
    if (deletedCurrent_) { // the rows after the deleted one moved up into its place
        deletedCurrent_ = false;
        return;
    }
    if (eof())
        raiseAdo(err::NoCurrentRecord);
    ++pos_;
}

void RecordsetImpl::movePrevious()
{
    requireOpen();
    finishEditBeforeMove();
    deletedCurrent_ = false;
    if (bof())
        raiseAdo(err::NoCurrentRecord);
    --pos_;
}

void RecordsetImpl::move(long count)
{
    requireOpen();
    finishEditBeforeMove();
    if (count == 0)
        return;
    if ((bof() && count < 0) || (eof() && count > 0))
        raiseAdo(err::NoCurrentRecord);
    deletedCurrent_ = false;
    const long target = pos_ + count;
    if (target < 0) {
        pos_ = -1;
        return;
    }
    if (!ensureRow(target)) {
        pos_ = recordCount();
        return;
    }
    pos_ = target;
}

std::vector<Row> RecordsetImpl::getRows(long rows)
{
    requireOpen();
    finishEditBeforeMove();
    if (bof() || eof())
        raiseAdo(err::NoCurrentRecord);
    std::vector<Row> out;
    while ((rows < 0 || static_cast<long>(out.size()) < rows) && ensureRow(pos_)) {
        out.push_back(rows_[static_cast<std::size_t>(pos_ - base_)]);
        ++pos_;
    }
    return out;
}

Row& RecordsetImpl::currentRow()
{
    requireOpen();
    if (editMode_ == adEditAdd || editMode_ == adEditInProgress)
        return editRow_;
    if (deletedCurrent_ || pos_ < 0 || !ensureRow(pos_))
        raiseAdo(err::NoCurrentRecord);
    return rows_[static_cast<std::size_t>(pos_ - base_)];
}

int RecordsetImpl::fieldCount() const
{
    requireOpen();
    return static_cast<int>(columns_.size());
}

int RecordsetImpl::fieldIndex(const QString& name) const
{
    requireOpen();
    const QString wanted = name.trimmed();
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].name.compare(wanted, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

const ColumnInfo& RecordsetImpl::column(int index) const
{
    requireOpen();
    if (index < 0 || index >= static_cast<int>(columns_.size()))
        raiseAdo(err::ItemNotFound, QStringLiteral("ADODB.Fields"));
    return columns_[static_cast<std::size_t>(index)];
}

vb::Variant RecordsetImpl::value(int index)
{
    return valueRef(index);
}

const vb::Variant& RecordsetImpl::valueRef(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= columns_.size())
        column(index); // closed, or no such field: raised there
    return currentRow()[static_cast<std::size_t>(index)];
}

vb::Variant RecordsetImpl::originalValue(int index)
{
    column(index);
    if (editMode_ == adEditAdd)
        return vb::Variant::null();
    if (deletedCurrent_ || pos_ < 0 || !ensureRow(pos_))
        raiseAdo(err::NoCurrentRecord);
    return rows_[static_cast<std::size_t>(pos_ - base_)][static_cast<std::size_t>(index)];
}

void RecordsetImpl::setValue(int index, const vb::Variant& v)
{
    const ColumnInfo& c = column(index);
    if (!updatable_)
        raiseAdo(err::NotUpdatable);
    if (c.baseColumn.isEmpty() || c.baseTable.compare(baseTable_, Qt::CaseInsensitive) != 0)
        raiseAdo(err::NotUpdatable, QStringLiteral("ADODB.Field"));
    const vb::Variant converted = convertForColumn(c, v);
    if (editMode_ == adEditNone) {
        Row& current = currentRow();
        editRow_ = current;
        changed_.assign(columns_.size(), false);
        editMode_ = adEditInProgress;
    }
    editRow_[static_cast<std::size_t>(index)] = converted;
    changed_[static_cast<std::size_t>(index)] = true;
}

void RecordsetImpl::addNew()
{
    requireOpen();
    if (!updatable_)
        raiseAdo(err::NotUpdatable);
    if (editMode_ != adEditNone)
        update();
    positionBeforeAdd_ = pos_;
    editRow_.assign(columns_.size(), vb::Variant::null());
    changed_.assign(columns_.size(), false);
    editMode_ = adEditAdd;
    deletedCurrent_ = false;
}

void RecordsetImpl::update()
{
    requireOpen();
    if (!updatable_)
        raiseAdo(err::NotUpdatable);
    if (editMode_ == adEditNone)
        return;
    // A text or binary value longer than its column fails as SQL Server fails it.
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const vb::Variant& v = editRow_[i];
        if (changed_[i] && (isSizedText(columns_[i]) || isSizedBinary(columns_[i])) && v.type() == vb::VarType::String
            && v.stringValue().size() > columns_[i].definedSize) {
            // Reported by the provider of the engine the row is written to.
            const QString provider = engine().providerName();
            std::vector<Error> errors{providerError(provider, hresult::DataOverflow, QStringLiteral("22001"), 8152,
                                                    QStringLiteral("String or binary data would be truncated.")),
                                      statementTerminated(provider, hresult::DataOverflow)};
            raiseProvider(connection.get(), EngineFailure(std::move(errors)));
        }
    }
    Row stored;
    RawRow storedRaw;
    try {
        TableWriter& writer = rowWriter();
        if (editMode_ == adEditAdd) {
            writer.insert(editRow_, changed_, stored, storedRaw);
            rows_.push_back(std::move(stored));
            raws_.push_back(std::move(storedRaw));
            pos_ = rowsHeld() - 1;
            anyRow_ = true;
        } else {
            const auto at = static_cast<std::size_t>(pos_ - base_);
            writer.update(rows_[at], raws_[at], editRow_, changed_, stored, storedRaw);
            rows_[at] = std::move(stored);
            raws_[at] = std::move(storedRaw);
        }
    } catch (const std::exception& e) {
        raise(e); // the edit stays pending: the caller may correct it or cancel
    }
    fetched_ = rowsHeld();
    editMode_ = adEditNone;
    editRow_.clear();
    changed_.clear();
}

void RecordsetImpl::cancelUpdate()
{
    requireOpen();
    if (editMode_ == adEditAdd)
        pos_ = positionBeforeAdd_;
    editMode_ = adEditNone;
    editRow_.clear();
    changed_.clear();
}

void RecordsetImpl::deleteCurrent()
{
    requireOpen();
    if (!updatable_)
        raiseAdo(err::NotUpdatable);
    if (editMode_ == adEditAdd) {
        cancelUpdate();
        return;
    }
    editMode_ = adEditNone;
    if (deletedCurrent_ || pos_ < 0 || !ensureRow(pos_))
        raiseAdo(err::NoCurrentRecord);
    const auto at = static_cast<std::size_t>(pos_ - base_);
    try {
        rowWriter().remove(rows_[at], raws_[at]);
    } catch (const std::exception& e) {
        raise(e);
    }
    rows_.erase(rows_.begin() + static_cast<long>(at));
    raws_.erase(raws_.begin() + static_cast<long>(at));
    fetched_ = rowsHeld();
    deletedCurrent_ = true;
}

} // namespace ado
