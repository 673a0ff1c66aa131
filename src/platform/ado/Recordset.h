#pragma once

#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/engine/AdoEnums.h"
#include "platform/variant/Variant.h"

#include <QString>
#include <memory>
#include <vector>

namespace ado {

class RecordsetImpl;

// ADO's Recordset over the embedded engine. Rows are fetched lazily: a query
// over a million rows does not hold them in memory to read its first rows or
// its RecordCount. Shared by reference (std::shared_ptr).
class Recordset {
public:
    static std::shared_ptr<Recordset> create();
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    void setCursorType(int t);
    int CursorType() const;
    void setLockType(int t);
    int LockType() const;
    void setCursorLocation(int l);
    int CursorLocation() const;
    void setActiveConnection(const ConnectionPtr& c);
    ConnectionPtr ActiveConnection() const;
    QString Source() const;

    void Open(const QString& source, const ConnectionPtr& connection = nullptr, int cursorType = adOpenUnspecified,
              int lockType = adLockUnspecified, long options = -1);
    void Close();
    void Requery();
    ObjectStateEnum State() const;

    bool BOF() const;
    bool EOF_() const; // EOF is a macro of <cstdio>
    long RecordCount() const;
    long AbsolutePosition() const; // 1-based; -1 unknown, -2 BOF, -3 EOF
    void setAbsolutePosition(long position);
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(long count);
    // Rows x columns from the current row on (all rows when rows < 0); the
    // cursor ends after the last row read, as ADO's.
    std::vector<std::vector<vb::Variant>> GetRows(long rows = -1);

    Fields fields() const;
    Field operator[](const QString& name) const { return fields().Item(name); }
    Field operator[](const char* name) const { return fields().Item(QString::fromUtf8(name)); }
    Field operator[](int index) const { return fields().Item(index); }

    // Updatable recordsets (one table or one updatable view).
    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete(); // affects the current row
    EditModeEnum EditMode() const;

    RecordsetImpl* impl() const;

private:
    Recordset();
    std::unique_ptr<RecordsetImpl> d_;
};

using RecordsetPtr = std::shared_ptr<Recordset>;

} // namespace ado
