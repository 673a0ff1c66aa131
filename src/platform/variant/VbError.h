#pragma once

#include <QString>
#include <exception>
#include <string>

namespace vb {

// The one error type of the program: VB's Err object as an exception.
// Number is VB's error number (or an ADO/provider number), Source the object
// or routine that raised it.
class VbError : public std::exception {
public:
    VbError(long number, QString description, QString source = {});

    long Number() const noexcept { return number_; }
    const QString& Description() const noexcept { return description_; }
    const QString& Source() const noexcept { return source_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    long number_;
    QString description_;
    QString source_;
    std::string what_;
};

// VB's run-time error numbers the program relies on.
namespace err {
constexpr long InvalidProcedureCall = 5;
constexpr long Overflow = 6;
constexpr long TypeMismatch = 13;
constexpr long InvalidUseOfNull = 94;
constexpr long ObjectRequired = 424;
} // namespace err

// VB's error 5, "Invalid procedure call or argument".
VbError invalidProcedureCall(QString source = {});

} // namespace vb
