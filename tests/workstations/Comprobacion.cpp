/*
 * Checks a workstation run against the database. The report must be met and free of failures and
 * silent refusals. Then each table the workstations write is read back as sorted text rows, and
 * each stored key is tagged with the workstation number parsed from a text stored with it, then
 * matched with the keys the workstations reported saving. Notes must also have their two file
 * rows, and customers their additional row and logged action. Last, it prints the timing, the
 * refusals of each kind and how often each dialog title appeared.
 */
#include "Comprobacion.h"

#include "platform/ado/Recordset.h"
#include "platform/variant/Conversions.h"
#include "support/QtPrinters.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <iostream>
#include <map>

namespace {

QString texto(const vb::Variant& v)
{
    // Null and Empty both give an empty field; other values go through CStr and lose the
    // whitespace around them.
    return v.isNull() || v.isEmpty() ? QString() : vb::CStr(v).trimmed();
}

// Rows of a query, their columns joined by "|".
QStringList filas(const ado::ConnectionPtr& cnn, const QString& sql)
{
    QStringList resultado;
    // The recordset is read forward to EOF, and each row's columns are joined, so a note 12 stored
    // by "Puesto 3" becomes "12|Puesto 3".
    auto rs = ado::Recordset::create();
    rs->Open(sql, cnn);
    for (; !rs->EOF_(); rs->MoveNext()) {
        QStringList columnas;
        for (int i = 0; i < rs->fields().Count(); ++i)
            columnas << texto(rs->fields().Item(i).Value());
        resultado << columnas.join(QLatin1Char('|'));
    }
    // Sorting makes every comparison independent of the order in which the database returns rows.
    resultado.sort();
    return resultado;
}

// "key@workstation" from a stored text that names its workstation.
QString autor(const QString& clave, const QString& nombre, const QString& patron)
{
    // Capture group 1 must be the workstation number: key 12 with "Puesto 3" gives "12@3". Without
    // a match the author is "?", so the row shows up as a difference instead of being dropped.
    const QRegularExpressionMatch m = QRegularExpression(patron).match(nombre);
    return clave + QLatin1Char('@') + (m.hasMatch() ? m.captured(1) : QStringLiteral("?"));
}

// The keys the workstations stored of a kind, sorted.
QStringList guardados(const oficina::Informe& r, const char* tipo)
{
    const auto hallado = r.guardados.find(QLatin1String(tipo));
    // A kind that no workstation saved yields an empty list rather than an error.
    QStringList lista = hallado == r.guardados.end() ? QStringList() : hallado->second;
    lista.sort();
    return lista;
}

// What one list has that the other has not, for a failure's message.
std::string diferencia(const QStringList& base, const QStringList& informado)
{
    QStringList soloBase;
    QStringList soloInformado = informado;
    // removeOne takes out one occurrence per match, so duplicates count: a key stored twice but
    // reported once leaves one copy in the database-only list.
    for (const QString& x : base)
        if (!soloInformado.removeOne(x))
            soloBase << x;
    return ("in the database only: " + soloBase.join(' ') + "; reported only: " + soloInformado.join(' '))
        .toStdString();
}

} // namespace

// Every save stored or refused in a dialog; the database holds exactly
// what the workstations were told was stored, as they wrote it.
void comprobar(const ado::ConnectionPtr& cnn, const oficina::Informe& r)
{
    // cumplido is false when the objective was not met within its limit or a workstation ended
    // early.
    EXPECT_TRUE(r.cumplido) << "the workstations did not reach what the office waited for in " << r.segundos << " s";
    EXPECT_EQ(r.fallas, QStringList());
    EXPECT_EQ(r.silenciosos, QStringList()) << "a save refused without a word";
    for (const char* tipo : {"pedido", "empresa", "asistente"})
        EXPECT_FALSE(guardados(r, tipo).isEmpty()) << tipo << " never saved";

    // The order notes: each number once, stored by the workstation told so,
    // with exactly its own two files.
    QStringList notas;
    QStringList archivosEsperados;
    // The Empresa column is expected to read "Puesto N", naming the workstation that stored the
    // note.
    for (const QString& fila : filas(cnn, QStringLiteral("SELECT IdComprobante, Empresa FROM MV_PEDIDOS"))) {
        const QStringList c = fila.split(QLatin1Char('|'));
        const QString nota = autor(c[0], c[1], QStringLiteral("^Puesto (\\d+)$"));
        notas << nota;
        const QString puesto = nota.section(QLatin1Char('@'), 1);
        // Each note expects two file rows, PRE under /planos/ and BOC under /bocetos/; note 12
        // from workstation 3 gives "12|PRE|/planos/3/12.pdf" and "12|BOC|/bocetos/3/12.png".
        archivosEsperados << c[0] + QStringLiteral("|PRE|/planos/") + puesto + QLatin1Char('/') + c[0]
                + QStringLiteral(".pdf")
                          << c[0] + QStringLiteral("|BOC|/bocetos/") + puesto + QLatin1Char('/') + c[0]
                + QStringLiteral(".png");
    }
    EXPECT_EQ(notas, guardados(r, "pedido")) << diferencia(notas, guardados(r, "pedido"));
    // This list was built in note order, but filas returns its rows sorted as whole strings, so it
    // is sorted the same way.
    archivosEsperados.sort();
    EXPECT_EQ(filas(cnn, QStringLiteral("SELECT IdComprobante, TipoArchivo, Ruta FROM MV_PEDIDOS_ARCH")),
              archivosEsperados)
        << "every note with its own files, and no file without its note";

    // The customers: the chart row, the additional row and one action each.
    QStringList cuentas;
    // Only non-title customer accounts under 1102 are counted, leaving out 1102000001, the
    // customer prepararBase inserts.
    for (const QString& fila : filas(cnn,
                                     QStringLiteral("SELECT Codigo, Descripcion FROM MA_CUENTAS "
                                                    "WHERE Codigo LIKE '1102%' AND Codigo <> '1102000001' "
                                                    "AND Titulo = 0"))) {
        const QStringList c = fila.split(QLatin1Char('|'));
        cuentas << autor(c[0], c[1], QStringLiteral("^Puesto (\\d+) SA$"));
    }
    EXPECT_EQ(cuentas, guardados(r, "empresa")) << diferencia(cuentas, guardados(r, "empresa"));
    QStringList adicionales;
    // The contact must read "Operador N" for the same workstation that wrote the account's
    // description, which the comparison with cuentas checks.
    for (const QString& fila : filas(cnn,
                                     QStringLiteral("SELECT CODIGO, CONTACTO FROM MA_CUENTASADIC "
                                                    "WHERE CODIGO <> '1102000001'"))) {
        const QStringList c = fila.split(QLatin1Char('|'));
        adicionales << autor(c[0], c[1], QStringLiteral("^Operador (\\d+)$"));
    }
    EXPECT_EQ(adicionales, cuentas) << "each customer's additional row written by the same workstation";
    QStringList acciones;
    for (const QString& fila :
         filas(cnn, QStringLiteral("SELECT SYSTEMUSER FROM MV_CPTEACCIONES WHERE Tipo_accion = 'A'")))
        acciones << autor(fila.section(QLatin1Char(' '), 0, 0), fila, QStringLiteral("Puesto (\\d+) SA$"));
    EXPECT_EQ(acciones, cuentas) << "one action logged for each customer stored";

    // The attendees.
    QStringList asistentes;
    for (const QString& nombre : filas(cnn, QStringLiteral("SELECT Nombre_y_Apellido FROM MA_ASISTENTES")))
        asistentes << autor(nombre, nombre, QStringLiteral("^Asistente (\\d+)-"));
    EXPECT_EQ(asistentes, guardados(r, "asistente")) << diferencia(asistentes, guardados(r, "asistente"));

    // What happened, for the log: how many saves each kind had refused.
    std::cout << "stored " << r.totalGuardados() << " in " << r.segundos << " s; time-outs " << r.esperas
              << ", stored after one " << r.guardadosTrasEspera << "\n";
    for (const auto& [tipo, n] : r.rechazados)
        std::cout << "  " << tipo.toStdString() << " refused " << n << '\n';
    // Dialogs are grouped by their title, the text before the first " | " that leerInforme puts
    // between title and message.
    std::map<QString, int> porTitulo;
    for (const QString& aviso : r.avisos)
        ++porTitulo[aviso.section(QStringLiteral(" | "), 0, 0)];
    for (const auto& [titulo, n] : porTitulo)
        std::cout << "  dialog \"" << titulo.toStdString() << "\" " << n << " times\n";
}
