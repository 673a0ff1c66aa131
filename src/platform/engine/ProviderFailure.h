#pragma once

#include "platform/engine/Error.h"

#include <exception>
#include <vector>

namespace ado {

// HRESULTs a provider reports, as ADO's Error.Number.
namespace hresult {
constexpr long Unspecified = static_cast<long>(static_cast<int>(0x80004005u));
constexpr long ErrorsInCommand = static_cast<long>(static_cast<int>(0x80040E14u));
constexpr long IntegrityViolation = static_cast<long>(static_cast<int>(0x80040E2Fu));
constexpr long NoTable = static_cast<long>(static_cast<int>(0x80040E37u));
constexpr long CantConvertValue = static_cast<long>(static_cast<int>(0x80040E07u));
constexpr long DataOverflow = static_cast<long>(static_cast<int>(0x80040E57u));
constexpr long Timeout = static_cast<long>(static_cast<int>(0x80040E31u));
constexpr long RowNotLocated = static_cast<long>(static_cast<int>(0x80040E38u));
} // namespace hresult

// A failure of a database engine: the provider errors that replace the
// connection's Errors collection. The first one is raised to the caller.
class EngineFailure : public std::exception {
public:
    explicit EngineFailure(std::vector<Error> errors) : errors_(std::move(errors)) { }
    const std::vector<Error>& errors() const { return errors_; }
    const char* what() const noexcept override { return "database engine failure"; }

private:
    std::vector<Error> errors_;
};

// One error record of the provider named by source.
Error providerError(const QString& source, long hresult, const QString& sqlState, long nativeError,
                    const QString& description);

// The "statement has been terminated" companion SQL Server sends after a
// statement-ending constraint or truncation error.
Error statementTerminated(const QString& source, long hresult);

} // namespace ado
