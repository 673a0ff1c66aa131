#include "platform/ado/Recordset.h"

#include "platform/ado/AdoError.h"
#include "platform/ado/RecordsetImpl.h"

namespace ado {

std::shared_ptr<Recordset> Recordset::create()
{
    return std::shared_ptr<Recordset>(new Recordset());
}

Recordset::Recordset() : d_(std::make_unique<RecordsetImpl>()) { }
Recordset::~Recordset() = default;

void Recordset::setCursorType(int t)
{
    if (d_->isOpen())
        raiseAdo(err::ObjectOpen);
    d_->cursorType = t;
}
int Recordset::CursorType() const
{
    return d_->cursorType;
}

void Recordset::setLockType(int t)
{
    if (d_->isOpen())
        raiseAdo(err::ObjectOpen);
    d_->lockType = t;
}
int Recordset::LockType() const
{
    return d_->lockType;
}

void Recordset::setCursorLocation(int l)
{
    d_->cursorLocation = l;
}
int Recordset::CursorLocation() const
{
    return d_->cursorLocation;
}
void Recordset::setActiveConnection(const ConnectionPtr& c)
{
    d_->connection = c;
}
ConnectionPtr Recordset::ActiveConnection() const
{
    return d_->connection;
}
QString Recordset::Source() const
{
    return d_->source;
}

void Recordset::Open(const QString& source, const ConnectionPtr& connection, int cursorType, int lockType, long options)
{
    if (d_->isOpen())
        raiseAdo(err::ObjectOpen);
    if (cursorType != adOpenUnspecified)
        d_->cursorType = cursorType;
    if (lockType != adLockUnspecified)
        d_->lockType = lockType;
    QString text = source;
    if (options != -1 && (options & 0x0F) == adCmdTable)
        text = QStringLiteral("SELECT * FROM ") + source;
    d_->open(text, connection ? connection : d_->connection);
    d_->source = source;
    d_->options = options;
}

void Recordset::Close()
{
    d_->close();
}

void Recordset::Requery()
{
    if (!d_->isOpen())
        raiseAdo(err::ObjectClosed);
    const ConnectionPtr connection = d_->connection;
    const QString source = d_->source;
    const long options = d_->options;
    d_->close();
    Open(source, connection, adOpenUnspecified, adLockUnspecified, options);
}

ObjectStateEnum Recordset::State() const
{
    return d_->isOpen() ? adStateOpen : adStateClosed;
}
bool Recordset::BOF() const
{
    return d_->bof();
}
bool Recordset::EOF_() const
{
    return d_->eof();
}
long Recordset::RecordCount() const
{
    return d_->recordCount();
}
long Recordset::AbsolutePosition() const
{
    return d_->absolutePosition();
}
void Recordset::setAbsolutePosition(long position)
{
    d_->setAbsolutePosition(position);
}
void Recordset::MoveFirst()
{
    d_->moveFirst();
}
void Recordset::MoveLast()
{
    d_->moveLast();
}
void Recordset::MoveNext()
{
    d_->moveNext();
}
void Recordset::MovePrevious()
{
    d_->movePrevious();
}
void Recordset::Move(long count)
{
    d_->move(count);
}
std::vector<std::vector<vb::Variant>> Recordset::GetRows(long rows)
{
    return d_->getRows(rows);
}

Fields Recordset::fields() const
{
    if (!d_->isOpen())
        raiseAdo(err::ObjectClosed);
    return Fields(d_.get());
}

void Recordset::AddNew()
{
    d_->addNew();
}
void Recordset::Update()
{
    d_->update();
}
void Recordset::CancelUpdate()
{
    d_->cancelUpdate();
}
void Recordset::Delete()
{
    d_->deleteCurrent();
}
EditModeEnum Recordset::EditMode() const
{
    return d_->editMode();
}
RecordsetImpl* Recordset::impl() const
{
    return d_.get();
}

} // namespace ado
