#pragma once

#include "data/DB_Dll.h"

#include "toolkit/DialogoArchivo.h"
#include "toolkit/Util.h"

#include <memory>
#include <unordered_map>

// What DB_Dll keeps to itself: its own utility object, the connection and
// the file dialog, each created on first use.
struct DB_Dll::Privado {
    toolkit::Util util;
    ado::ConnectionPtr cnn;
    std::unique_ptr<toolkit::DialogoArchivo> cmdDlg;
    // Text columns found by ClaveIndexable, for the connection they were read on.
    std::unordered_map<QString, bool> columnasTexto;
    std::weak_ptr<ado::Connection> columnasDe;
};

namespace data {

// HRESULTs of the provider errors that EjecutaConsultaSQL leaves for the
// callers to read instead of showing them.
constexpr long kE_FAIL = static_cast<long>(static_cast<std::int32_t>(0x80004005u));
constexpr long kDB_E_INTEGRITYVIOLATION = static_cast<long>(static_cast<std::int32_t>(0x80040E2Fu));
constexpr long kDB_E_NOTABLE = static_cast<long>(static_cast<std::int32_t>(0x80040E37u));
constexpr long kDB_E_ERRORSINCOMMAND = static_cast<long>(static_cast<std::int32_t>(0x80040E14u));

// Case-blind "contains".
inline bool Contiene(const QString& texto, const QString& que)
{
    return texto.contains(que, Qt::CaseInsensitive);
}

// The text of a key type code ("8", "7"...), "" when none was given.
QString CodigoTipo(const vb::Variant& tipo);

// Trimmed text of the number read from the start of a text ("." decimal).
QString TextoNumerico(const QString& valor);

} // namespace data
