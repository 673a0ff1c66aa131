// zelto-gendata: fills a database with large amounts of realistic data for
// benchmarks: customer companies (chart row and additional data), contacts,
// attendees and ledger entries.
//
//   zelto-gendata [--companies N] [--contacts N] [--attendees N] [--ledger N]
//                 [--rows N] [--schema FILE] [--seed N]
//                 [--server SERVER [--user U] [--password P]] DATABASE
//
// DATABASE is the embedded engine's file, or with --server the name of a
// database on that server (the program's forms: "pg:HOST[:PORT]" for
// PostgreSQL, an ODBC data source, or a SQL Server's HOST). A missing
// database is created through the program's own data layer from
// db/schema.sql (found above the executable, or given with --schema). A
// file's rows are then written straight through SQLite, a server's through
// the program's connection, each in one transaction. Without a count option
// a million of each kind is written; --rows sets the count of every kind not
// given on its own. Companies are numbered after the highest customer code
// already present, so the tool also enlarges an existing database such as
// the demo.

#include "zelto_gendata/RowTarget.h"
#include "zelto_gendata/ServerStatistics.h"

#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionString.h"
#include "platform/ado/Recordset.h"
#include "platform/files/InfoOptions.h"
#include "platform/variant/Conversions.h"
#include "platform/variant/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using gendata::RowStatement;
using gendata::RowTarget;

// ---------------------------------------------------------------- options

struct Options {
    // Whatever follows the options is the name of the database: a file path for the embedded
    // engine, or with --server the name of a database on that server.
    QString database;
    QString schema;
    // An empty server selects the embedded file. parse rejects --user or --password given without
    // a server.
    QString server; // empty: DATABASE is the embedded engine's file
    QString user;
    QString password;
    // These stay unset while the arguments are read. parse then gives each of the four kinds a
    // value, so load can dereference them without a check; rows itself is only read there.
    std::optional<std::int64_t> companies, contacts, attendees, ledger, rows;
    // The default seed, so two runs with the same options write the same rows.
    std::uint64_t seed = 20261212;
};

void usage()
{
    std::fprintf(stderr,
                 "usage: zelto-gendata [--companies N] [--contacts N] [--attendees N] [--ledger N]\n"
                 "                     [--rows N] [--schema FILE] [--seed N]\n"
                 "                     [--server SERVER [--user U] [--password P]] DATABASE\n");
}

// Returns nothing on any unknown option, on an option missing its value, on a negative count or on
// a second positional argument; main then prints the usage. A value that is not a number makes
// std::stoll or std::stoull throw, and main reports that as an error with exit code 1.
std::optional<Options> parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Reads the next argument into a count and steps past it. It fails when the option is the
        // last argument or the count is negative.
        auto number = [&](std::optional<std::int64_t>& target) {
            if (i + 1 >= argc)
                return false;
            target = std::stoll(argv[++i]);
            return *target >= 0;
        };
        bool ok = true;
        if (a == "--companies")
            ok = number(o.companies);
        else if (a == "--contacts")
            ok = number(o.contacts);
        else if (a == "--attendees")
            ok = number(o.attendees);
        else if (a == "--ledger")
            ok = number(o.ledger);
        else if (a == "--rows")
            ok = number(o.rows);
        else if (a == "--schema" && i + 1 < argc)
            o.schema = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--seed" && i + 1 < argc)
            o.seed = std::stoull(argv[++i]);
        else if (a == "--server" && i + 1 < argc)
            o.server = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--user" && i + 1 < argc)
            o.user = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--password" && i + 1 < argc)
            o.password = QString::fromLocal8Bit(argv[++i]);
        else if (!a.empty() && a[0] != '-' && o.database.isEmpty())
            o.database = QString::fromLocal8Bit(argv[i]);
        else
            ok = false;
        if (!ok)
            return std::nullopt;
    }
    // A database name is required. Credentials only make sense together with a server.
    if (o.database.isEmpty() || (o.server.trimmed().isEmpty() && (!o.user.isEmpty() || !o.password.isEmpty())))
        return std::nullopt;
    const bool anyKind = o.companies || o.contacts || o.attendees || o.ledger;
    // Kinds not given take --rows, or else 0 when any kind is given and a million when none is.
    // For example, "--rows 5 --ledger 10" writes 5 companies, 5 contacts, 5 attendees and 10
    // ledger rows; "--ledger 10" alone writes only 10 ledger rows.
    const std::int64_t fallback = o.rows.value_or(anyKind ? 0 : 1'000'000);
    if (!o.companies)
        o.companies = fallback;
    if (!o.contacts)
        o.contacts = fallback;
    if (!o.attendees)
        o.attendees = fallback;
    if (!o.ledger)
        o.ledger = fallback;
    return o;
}

// db/schema.sql in the nearest folder above the executable that holds one.
QString findSchema()
{
    // Starts in the folder of the running executable, resolved through the Linux /proc link, and
    // climbs at most six levels. At each level it checks the source-tree path before the installed
    // one.
    QDir dir(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
    for (int up = 0; up < 6; ++up) {
        // The source tree's db/ or an installation's share/zelto/db/.
        for (const QString& relative : {QStringLiteral("db/schema.sql"), QStringLiteral("share/zelto/db/schema.sql")})
            if (const QString candidate = dir.filePath(relative); QFileInfo::exists(candidate))
                return candidate;
        if (!dir.cdUp())
            break;
    }
    // An empty path tells run that nothing was found, so it asks for --schema.
    return {};
}

// ---------------------------------------------------------------- schema

// The connection string of the program's own forms; Create makes the file,
// or the database on the server, when it is missing.
QString connectionString(const Options& o)
{
    // Every value is quoted, so a path or password holding a separator stays one value.
    // Server=sqlite selects the embedded engine on the absolute path of the file.
    const auto quoted = &ado::ConnectionString::quoted;
    if (o.server.isEmpty())
        return QStringLiteral("Provider=SQLOLEDB;Server=sqlite;Database=%1;Create=yes;")
            .arg(quoted(QFileInfo(o.database).absoluteFilePath()));
    return QStringLiteral("Provider=SQLOLEDB;Server=%1;Database=%2;UID=%3;PWD=%4;Create=yes;")
        .arg(quoted(o.server), quoted(o.database), quoted(o.user), quoted(o.password));
}

// Whether the database holds no table yet (a new one).
bool withoutTables(ado::Connection& connection)
{
    // Lists the tables the connection's schema reports. Views and other entries whose TABLE_TYPE
    // is not "TABLE" are not counted.
    auto rs = connection.OpenSchema(ado::adSchemaTables);
    for (; !rs->EOF_(); rs->MoveNext()) {
        if (vb::CStr(rs->fields().Item(QStringLiteral("TABLE_TYPE")).Value()).trimmed() == QLatin1String("TABLE"))
            return false;
    }
    return true;
}

// Builds the schema through the program's data layer, batch by batch.
void applySchema(ado::Connection& connection, const QString& schemaPath)
{
    QFile f(schemaPath);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the schema " + schemaPath.toStdString());
    // A batch separator is a line holding only GO, in any case, with optional blanks around it. It
    // may end in \r, so files with Windows line ends split too. The pattern is built once and
    // shared by every call.
    static const QRegularExpression goLine(QStringLiteral("^[ \\t]*GO[ \\t]*\\r?$"),
                                           QRegularExpression::MultilineOption
                                               | QRegularExpression::CaseInsensitiveOption);
    for (const QString& batch : QString::fromUtf8(f.readAll()).split(goLine)) {
        // Text between two GO lines, or after the last one, that holds only blanks is not sent.
        if (batch.trimmed().isEmpty())
            continue;
        try {
            connection.Execute(batch);
        } catch (const vb::VbError& e) {
            // Adds the first 200 characters of the failing batch to the engine's message, so the
            // broken statement can be found in the schema.
            throw std::runtime_error("schema batch failed: " + e.Description().toStdString() + "\n"
                                     + batch.trimmed().left(200).toStdString());
        }
    }
}

// ---------------------------------------------------------------- data

struct Place {
    // One town: the province code must be one of those kProvinceNames lists, because
    // ensureCatalogues adds only those codes to TA_ESTADOS. The area code goes into phone numbers.
    const char* locality;
    const char* province;
    const char* postcode;
    const char* area;
};

// Every province code used here appears in kProvinceNames.
constexpr std::array kPlaces = {
    Place{"Ciudad Autónoma de Buenos Aires", "CF", "C1043", "011"},
    Place{"La Plata", "BA", "1900", "0221"},
    Place{"Mar del Plata", "BA", "7600", "0223"},
    Place{"Bahía Blanca", "BA", "8000", "0291"},
    Place{"Córdoba", "CB", "5000", "0351"},
    Place{"Río Cuarto", "CB", "5800", "0358"},
    Place{"Rosario", "SF", "2000", "0341"},
    Place{"Santa Fe", "SF", "3000", "0342"},
    Place{"Mendoza", "MZ", "5500", "0261"},
    Place{"San Miguel de Tucumán", "TU", "4000", "0381"},
    Place{"Salta", "SA", "4400", "0387"},
    Place{"Neuquén", "NQ", "8300", "0299"},
    Place{"Paraná", "ER", "3100", "0343"},
    Place{"Posadas", "MI", "3300", "0376"},
    Place{"San Juan", "SJ", "5400", "0264"},
    Place{"Resistencia", "CH", "3500", "0362"},
};
// Code and name of each province that ensureCatalogues makes sure TA_ESTADOS holds.
constexpr std::array kProvinceNames = {
    std::pair{"CF", "Ciudad de Buenos Aires"},
    std::pair{"BA", "Buenos Aires"},
    std::pair{"CB", "Córdoba"},
    std::pair{"SF", "Santa Fe"},
    std::pair{"MZ", "Mendoza"},
    std::pair{"TU", "Tucumán"},
    std::pair{"SA", "Salta"},
    std::pair{"NQ", "Neuquén"},
    std::pair{"ER", "Entre Ríos"},
    std::pair{"MI", "Misiones"},
    std::pair{"SJ", "San Juan"},
    std::pair{"CH", "Chaco"},
};
constexpr std::array kStreets = {"Av. Corrientes", "Av. Rivadavia", "San Martín", "Belgrano",   "Mitre",   "Sarmiento",
                                 "Av. Colón",      "Bv. Oroño",     "9 de Julio", "25 de Mayo", "Urquiza", "Moreno"};
// Company names are built as a kind, a name, the company's number and a suffix, for example
// "Textil del Sur 43 S.A.". The number keeps every name distinct.
constexpr std::array kKinds = {"Metalúrgica",  "Constructora", "Distribuidora", "Industrias",  "Alimentos", "Bodegas",
                               "Laboratorios", "Textil",       "Agropecuaria",  "Transportes", "Gráfica",   "Química",
                               "Maderera",     "Plásticos",    "Editorial",     "Tecnología"};
constexpr std::array kNames = {
    "del Sur", "Andina",  "Pampeana",   "Río de la Plata", "Los Álamos",   "San Martín",  "Patagónica", "Norte Grande",
    "de Cuyo", "El Ombú", "Los Aromos", "del Litoral",     "Mediterránea", "Las Acacias", "El Ceibo",   "Los Andes"};
constexpr std::array kSuffixes = {"S.A.", "S.R.L.", "S.A.S."};
constexpr std::array kFirst
    = {"Juan",   "María",    "Carlos", "Ana",       "Jorge",     "Laura",   "Diego",   "Silvina",
       "Martín", "Gabriela", "Pablo",  "Florencia", "Alejandro", "Valeria", "Ricardo", "Mariana"};
constexpr std::array kLast
    = {"González", "Rodríguez", "Fernández", "López",   "Martínez", "García", "Pérez",   "Gómez",
       "Sánchez",  "Romero",    "Díaz",      "Álvarez", "Torres",   "Ruiz",   "Benítez", "Acosta"};
constexpr std::array kCargos
    = {"Gerente Comercial", "Jefe de Compras", "Responsable de Marketing", "Director", "Encargado de Stand"};

// Writes every generated row through one RowTarget. It keeps the list of customer codes, so
// contacts, attendees and ledger entries can name existing customers without querying again.
class Generator {
public:
    Generator(RowTarget& target, std::uint64_t seed) : target_(target), random_(seed) { }

    void ensureCatalogues();
    void companies(std::int64_t count);
    void contacts(std::int64_t count);
    void attendees(std::int64_t count);
    void ledger(std::int64_t count);

private:
    template <typename Array>
    const auto& pick(const Array& a)
    {
        // Picks a uniformly drawn element. The array must not be empty, because below divides by
        // its size.
        return a[static_cast<std::size_t>(below(static_cast<std::int64_t>(a.size())))];
    }
    // A number from 0 to n-1 taken from the seeded generator. n must be positive, so callers check
    // that a list is not empty before drawing from it.
    std::int64_t below(std::int64_t n) { return static_cast<std::int64_t>(random_() % static_cast<std::uint64_t>(n)); }
    std::string digits(int count)
    {
        std::string s;
        for (int i = 0; i < count; ++i)
            s += static_cast<char>('0' + below(10));
        return s;
    }
    // Returns "30" or "33", eight digits and a check digit, separated by dashes.
    std::string cuit();
    // Reads one TA_CONFIGURACION value with its trailing blanks removed.
    std::string setting(const char* key);
    const std::vector<std::string>& customerCodes();
    void progress(const char* what, std::int64_t done, std::int64_t total);

    RowTarget& target_;
    std::mt19937_64 random_;
    // The customer codes, once loaded or written. After companies() has run, the list holds only
    // the codes it wrote.
    std::vector<std::string> customers_;
    bool customersLoaded_ = false;
};

// A CUIT with a valid check digit: weights 5 4 3 2 7 6 5 4 3 2 over the first
// ten digits; a remainder that would give 10 is drawn again.
std::string Generator::cuit()
{
    // For example, the body 3012345678 sums 15+0+3+4+21+24+25+24+21+16 = 153. Since 153 % 11 = 10,
    // the check digit is 1, giving "30-12345678-1".
    static constexpr std::array<int, 10> weights = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    for (;;) {
        const std::string body = (below(2) ? "30" : "33") + digits(8);
        int sum = 0;
        for (std::size_t i = 0; i < weights.size(); ++i)
            sum += (body[i] - '0') * weights[i];
        int check = 11 - sum % 11;
        // A remainder of 0 gives 11, which is written as the digit 0.
        if (check == 11)
            check = 0;
        // A remainder of 1 would need the two-digit check 10, so a new body is drawn.
        if (check == 10)
            continue;
        return body.substr(0, 2) + "-" + body.substr(2) + "-" + std::to_string(check);
    }
}

std::string Generator::setting(const char* key)
{
    const auto st = target_.prepare("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = ?1");
    st->text(1, key);
    std::string v = st->firstText();
    // Trailing blanks are stripped, so a value stored padded is read as its bare text; companies
    // then appends digits to it and parses it.
    while (!v.empty() && v.back() == ' ')
        v.pop_back();
    return v;
}

void Generator::progress(const char* what, std::int64_t done, std::int64_t total)
{
    // Redraws a single line, using "\r", every 100,000 rows and at the last one, then ends it with
    // a newline. Callers return before any row when the count is 0, so the total here is never
    // zero.
    if (done % 100'000 == 0 || done == total)
        std::fprintf(stderr, "\r%s: %lld of %lld", what, static_cast<long long>(done), static_cast<long long>(total));
    if (done == total)
        std::fprintf(stderr, "\n");
}

// The settings and code rows the generated rows refer to, when the database
// does not hold them yet (a fresh file). Existing rows are left as they are.
void Generator::ensureCatalogues()
{
    // Rows are added only when their key is missing; a row that breaks a
    // constraint still fails loudly.
    const auto setting = target_.prepare("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, ValorAux) SELECT ?1, ?2, '' "
                                         "WHERE NOT EXISTS (SELECT 1 FROM TA_CONFIGURACION WHERE CLAVE = ?1)");
    // Levels 1, 1, 1, 2 and 7: customer codes are the title 11201 and seven digits.
    const std::pair<const char*, const char*> settings[]
        = {{"Digitos_Capitulo", "1"},   {"Digitos_SubCapitulo", "1"},   {"Digitos_Rubro", "1"},
           {"Digitos_SubRubro", "2"},   {"Digitos_Cuenta", "7"},        {"Digitos_SubCuenta", "0"},
           {"TituloClientes", "11201"}, {"TituloProveedores", "21101"}, {"TopConsArt", "1000"},
           {"UsaConsultaLike", "SI"}};
    // Each setting is bound to both ?1 and ?2. ?1 serves as the key inserted and as the key
    // checked for, so a setting already present keeps its value.
    for (const auto& [key, value] : settings)
        setting->text(1, key).text(2, value).run();

    const auto code = target_.prepare("INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) SELECT ?1, ?2 "
                                      "WHERE NOT EXISTS (SELECT 1 FROM TA_ESTADOS WHERE CODIGO = ?1)");
    for (const auto& [province, name] : kProvinceNames)
        code->text(1, province).text(2, name).run();
    target_
        .prepare("INSERT INTO TA_TIPODOCUMENTO (CODIGO, DESCRIPCION) SELECT '80', 'CUIT' "
                 "WHERE NOT EXISTS (SELECT 1 FROM TA_TIPODOCUMENTO WHERE CODIGO = '80')")
        ->run();
    target_
        .prepare("INSERT INTO TA_CONDIVA (CODIGO, DESCRIPCION) SELECT '1', 'IVA Responsable Inscripto' "
                 "WHERE NOT EXISTS (SELECT 1 FROM TA_CONDIVA WHERE CODIGO = '1')")
        ->run();
    target_
        .prepare("INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) SELECT 'AR', 'Argentina' "
                 "WHERE NOT EXISTS (SELECT 1 FROM TA_PAISES WHERE CODIGO = 'AR')")
        ->run();
    const auto account
        = target_.prepare("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, PideVencimiento, Libro_IVA_Quindel, "
                          "Libro_IVA_Compras, BLOQUEO, Dada_De_Baja) SELECT ?1, ?2, ?3, 0, 0, 0, 0, 0 "
                          "WHERE NOT EXISTS (SELECT 1 FROM MA_CUENTAS WHERE Codigo = ?1)");
    // The title row of the customers, with Titulo 1. customerCodes skips it by asking for Titulo
    // 0.
    account->text(1, "11201").text(2, "DEUDORES POR VENTAS").integer(3, 1).run();
    account->text(1, "411010001").text(2, "Alquiler de stands - ferias").integer(3, 0).run();
}

void Generator::companies(std::int64_t count)
{
    if (count == 0)
        return;
    const std::string title = setting("TituloClientes");
    // The leading "0" makes a missing setting parse as 0, which the next check rejects, instead of
    // making std::stoi throw.
    const int width = std::stoi("0" + setting("Digitos_Cuenta"));
    if (title.empty() || width <= 0)
        throw std::runtime_error("the settings TituloClientes and Digitos_Cuenta are needed to number companies");

    // Codes of the title and as many characters as the level has digits.
    const auto last = target_.prepare("SELECT MAX(Codigo) FROM MA_CUENTAS WHERE Codigo LIKE ?1");
    // The LIKE pattern is the title followed by one "_" per digit, so only codes of exactly that
    // length count. With title 11201 and width 7 it matches 112010000042; the next number drawn is
    // then 43.
    last->text(1, title + std::string(static_cast<std::size_t>(width), '_'));
    const std::string highest = last->firstText();
    // An empty result means no customer exists yet, so numbering starts at 1.
    const std::int64_t first = highest.empty() ? 1 : std::stoll(highest.substr(title.size())) + 1;
    std::int64_t capacity = 1;
    for (int i = 0; i < width; ++i)
        capacity *= 10;
    // The numbers written run from first to first+count-1 and must fit in width digits. With width
    // 7 and first 1, up to 9,999,999 companies fit.
    if (first + count > capacity)
        throw std::runtime_error("the account level of " + std::to_string(width)
                                 + " digits holds fewer codes than asked");

    const auto account
        = target_.prepare("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, PideVencimiento, TipoVista, "
                          "Libro_IVA_Quindel, Libro_IVA_Compras, BLOQUEO, Dada_De_Baja) "
                          "VALUES (?1, ?2, 0, 1, 'CL', 1, 0, 0, 0)");
    const auto data = target_.prepare(
        "INSERT INTO MA_CUENTASADIC (CODIGO, CONTACTO, CALLE, NUMERO, CPOSTAL, LOCALIDAD, PROVINCIA, "
        "PAIS, TELEFONO, MAIL, DOCUMENTO_TIPO, NUMERO_DOCUMENTO, IVA, IDCOND_Cpra_Vta, idcategoria, "
        "LIMITE_CREDITO, IDVendedor, Clase, fechahora_grabacion) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 'AR', ?8, ?9, '80', ?10, '1', '1', ?11, ?12, ?13, 1, ?14)");
    char buffer[64];
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t n = first + i;
        // The number is zero-padded to the level's width. For example, 43 with width 7 becomes
        // 0000043, and the code becomes 112010000043.
        std::snprintf(buffer, sizeof buffer, "%0*lld", width, static_cast<long long>(n));
        const std::string code = title + buffer;
        const std::string name
            = std::string(pick(kKinds)) + " " + pick(kNames) + " " + std::to_string(n) + " " + pick(kSuffixes);
        const Place& place = pick(kPlaces);
        // The account row goes in before its additional data, which is keyed by the same code.
        account->text(1, code).text(2, name).run();
        std::snprintf(buffer, sizeof buffer, "(%s) 4%03lld-%04lld", place.area, static_cast<long long>(below(1000)),
                      static_cast<long long>(below(10000)));
        // The phone is copied out of buffer here because the next snprintf reuses buffer for the
        // recording date. That date is what binding 14 reads.
        const std::string phone = buffer;
        // Month 1 to 12 and day 1 to 28, so every date drawn exists.
        std::snprintf(buffer, sizeof buffer, "2025-%02lld-%02lld 09:30:00", static_cast<long long>(1 + below(12)),
                      static_cast<long long>(1 + below(28)));
        data->text(1, code)
            .text(2, std::string(pick(kFirst)) + " " + pick(kLast))
            .text(3, pick(kStreets))
            .text(4, std::to_string(100 + below(4800)))
            .text(5, place.postcode)
            .text(6, place.locality)
            .text(7, place.province)
            .text(8, phone)
            .text(9, "ventas" + std::to_string(n) + "@empresa.com.ar")
            .text(10, cuit())
            .integer(11, 1 + below(20))
            .real(12, static_cast<double>(500'000 * (1 + below(10))))
            .text(13, std::to_string(1 + below(5)))
            .dateTime(14, buffer)
            .run();
        // The code is kept so later kinds refer to customers without reading them back.
        customers_.push_back(code);
        progress("companies", i + 1, count);
    }
    // Marks the list as loaded even though it holds only this run's codes, so customerCodes does
    // not query the database.
    customersLoaded_ = true;
}

const std::vector<std::string>& Generator::customerCodes()
{
    if (!customersLoaded_) {
        const std::string title = setting("TituloClientes");
        // Titulo 0 leaves out the title row, and the prefix keeps only codes under the customers'
        // title.
        const auto st = target_.prepare("SELECT Codigo FROM MA_CUENTAS WHERE Titulo = 0 AND Codigo LIKE ?1");
        st->text(1, title + "%");
        for (auto& code : st->allTexts())
            customers_.push_back(std::move(code));
        customersLoaded_ = true;
    }
    return customers_;
}

// People are keyed by their full name: a number after the name keeps a
// million of them apart.
void Generator::contacts(std::int64_t count)
{
    if (count == 0)
        return;
    const auto& codes = customerCodes();
    const auto st = target_.prepare(
        "INSERT INTO MA_CONTACTOS (Nombre_y_Apellido, Domicilio, Localidad, Provincia, C_Postal, Telefono, "
        "Celular, email, CuentaRel, IdEspecialidad, Cargo, Tel_Interno) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
    for (std::int64_t i = 0; i < count; ++i) {
        const Place& place = pick(kPlaces);
        // Names are numbered 1 to count within one call, which keeps them distinct even when first
        // and last names repeat.
        st->text(1, std::string(pick(kFirst)) + " " + pick(kLast) + " " + std::to_string(i + 1))
            .text(2, std::string(pick(kStreets)) + " " + std::to_string(100 + below(4800)))
            .text(3, place.locality)
            .text(4, place.province)
            .text(5, place.postcode)
            .text(6, std::string("(") + place.area + ") 4" + digits(3) + "-" + digits(4))
            .text(7, "(15) " + digits(4) + "-" + digits(4))
            .text(8, "contacto" + std::to_string(i + 1) + "@empresa.com.ar");
        // Without any customer, CuentaRel is written as NULL.
        if (codes.empty())
            st->null(9);
        else
            st->text(9, codes[static_cast<std::size_t>(below(static_cast<std::int64_t>(codes.size())))]);
        // The bindings are chained and run only after the related account has been bound, either
        // as a code or as NULL.
        st->integer(10, 1 + below(15)).text(11, pick(kCargos)).text(12, std::to_string(100 + below(200))).run();
        progress("contacts", i + 1, count);
    }
}

void Generator::attendees(std::int64_t count)
{
    if (count == 0)
        return;
    const auto& codes = customerCodes();
    const auto st = target_.prepare(
        "INSERT INTO MA_ASISTENTES (Nombre_y_Apellido, Localidad, Provincia, C_Postal, Celular, email, "
        "Observaciones, CuentaRel) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    for (std::int64_t i = 0; i < count; ++i) {
        const Place& place = pick(kPlaces);
        st->text(1, std::string(pick(kFirst)) + " " + pick(kLast) + " " + std::to_string(i + 1))
            .text(2, place.locality)
            .text(3, place.province)
            .text(4, place.postcode)
            .text(5, "(15) " + digits(4) + "-" + digits(4))
            .text(6, "asistente" + std::to_string(i + 1) + "@correo.com.ar")
            .text(7, below(3) ? "Visitante profesional" : "Acreditado como prensa");
        // About one attendee in four, and every one when there are no customers, is related to no
        // account.
        if (codes.empty() || below(4) == 0)
            st->null(8);
        else
            st->text(8, codes[static_cast<std::size_t>(below(static_cast<std::int64_t>(codes.size())))]);
        st->run();
        progress("attendees", i + 1, count);
    }
}

// Ledger rows in pairs: an invoice debited to a customer, then most of the
// time its collection credited, with the application that settles it.
void Generator::ledger(std::int64_t count)
{
    if (count == 0)
        return;
    const auto& codes = customerCodes();
    // Every ledger row is charged to a customer, so without any customer the run stops here,
    // before writing a ledger row.
    if (codes.empty())
        throw std::runtime_error("ledger rows need customer companies");
    const auto entry = target_.prepare(
        "INSERT INTO MV_ASIENTOS (NroAsiento, CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, IMPORTE, "
        "[DEBE-HABER], IdVendedor, VENCIMIENTO, DETALLE, ESRESUMEN, ES_SALDO_APERTURA, LIVA_TIPO, "
        "LIVA_ImpNetoGrav, LIVA_ImpIVA, LIVA_ImpIVAREC, LIVA_ImpIVA2, LIVA_ImpIVA3, LIVA_ImpIVA4, LIVA_TOTAL) "
        "VALUES (?1, ?2, ?3, ?4, '0001', ?5, ?6, ?7, ?8, ?9, ?10, ?11, 0, 0, ?12, ?13, ?14, 0, 0, 0, 0, ?15)");
    const auto application
        = target_.prepare("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, Letra, IMPORTE, TCO_ORIGEN, "
                          "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IdComprobante_origen) "
                          "VALUES (?1, 'CB', '0001', ?2, 'X', ?3, 'FA', '0001', ?4, 'A', ?5)");
    const auto lastNumber = target_.prepare("SELECT MAX(NroAsiento) FROM MV_ASIENTOS");
    // Entry numbers continue after the highest one present. The "0" prefix turns an empty result,
    // from a table with no entries, into 0.
    std::int64_t seat = std::stoll("0" + lastNumber->firstText());
    char date[64];
    char due[64];
    std::int64_t written = 0;
    while (written < count) {
        ++seat;
        const std::string& account = codes[static_cast<std::size_t>(below(static_cast<std::int64_t>(codes.size())))];
        const std::string seller = std::to_string(1 + below(5));
        const int year = 2024 + static_cast<int>(below(3));
        // Months run only from 1 to 11, so the due date and the collection, one month later, still
        // fall in the same year. For example, an invoice of 15 November is due on 15 December.
        const int month = 1 + static_cast<int>(below(11));
        const int day = 1 + static_cast<int>(below(28));
        std::snprintf(date, sizeof date, "%04d-%02d-%02d 00:00:00", year, month, day);
        std::snprintf(due, sizeof due, "%04d-%02d-%02d 00:00:00", year, month + 1, day);
        // Net amounts are multiples of 100,000 with VAT at 21%. For example, a net of 300,000
        // gives 63,000 of VAT and 363,000 in all.
        const double net = 100'000.0 * static_cast<double>(1 + below(30));
        const double vat = net * 0.21;
        const double total = net + vat;
        const std::string invoice = digits(8);
        entry->integer(1, seat)
            .text(2, account)
            .dateTime(3, date)
            .text(4, "FA")
            .text(5, invoice)
            .text(6, "A")
            .real(7, total)
            .text(8, "D")
            .text(9, seller)
            .dateTime(10, due)
            .text(11, "Alquiler de stand")
            .text(12, "Quindel")
            .real(13, net)
            .real(14, vat)
            .real(15, total)
            .run();
        progress("ledger", ++written, count);
        // Three invoices in ten stay unpaid. When the invoice was the last row asked for, no
        // collection follows, so exactly count rows are written even when count is odd.
        if (written == count || below(10) >= 7)
            continue;
        ++seat;
        // Two collections in three pay the whole invoice, the rest half of it.
        const double paid = below(3) ? total : total / 2;
        std::snprintf(date, sizeof date, "%04d-%02d-%02d 00:00:00", year, month + 1, day);
        const std::string receipt = digits(8);
        entry->integer(1, seat)
            .text(2, account)
            .dateTime(3, date)
            .text(4, "CB")
            .text(5, receipt)
            .text(6, "X")
            .real(7, paid)
            .text(8, "H")
            .text(9, seller)
            .null(10)
            .text(11, "Cobranza FA 0001-" + invoice)
            .null(12)
            .real(13, 0)
            .real(14, 0)
            .real(15, 0)
            .run();
        // The application ties the receipt to its invoice. The origin key is the branch, the
        // invoice number and the letter, for example 000112345678A.
        application->text(1, account)
            .text(2, receipt)
            .real(3, paid)
            .text(4, invoice)
            .text(5, "0001" + invoice + "A")
            .run();
        progress("ledger", ++written, count);
    }
}

// Writes every kind of row asked for in one transaction.
int load(std::unique_ptr<RowTarget> target, const Options& o)
{
    const auto start = std::chrono::steady_clock::now();
    // All rows go into one transaction, committed only after every kind has been written. The
    // catalogues come first because companies reads the settings, and companies comes before the
    // rest so its codes are already in memory.
    target->begin();
    Generator g(*target, o.seed);
    g.ensureCatalogues();
    g.companies(*o.companies);
    g.contacts(*o.contacts);
    g.attendees(*o.attendees);
    g.ledger(*o.ledger);
    target->commit();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "done in %.1f s\n", seconds);
    return 0;
}

int run(const Options& o)
{
    // Checked before opening, because opening with Create=yes makes the missing file.
    const bool newFile = o.server.isEmpty() && !QFileInfo::exists(o.database);
    {
        // Made through the program's data layer when missing.
        auto connection = ado::Connection::create();
        try {
            connection->Open(connectionString(o));
        } catch (const vb::VbError& e) {
            throw std::runtime_error("cannot open " + o.database.toStdString() + ": " + e.Description().toStdString());
        }
        // A new file always gets the schema. A server database gets it only when it holds no table
        // yet, so an existing database such as the demo is enlarged as it is.
        if (newFile || (!o.server.isEmpty() && withoutTables(*connection))) {
            const QString schema = o.schema.isEmpty() ? findSchema() : o.schema;
            if (schema.isEmpty())
                throw std::runtime_error("db/schema.sql not found; give it with --schema");
            applySchema(*connection, schema);
        }
        if (!o.server.isEmpty()) {
            // A server's rows go through the same connection, and the server's statistics are
            // refreshed once everything is committed.
            const int result = load(gendata::serverTarget(connection), o);
            gendata::refreshStatistics(o.server, o.database, o.user, o.password);
            return result;
        }
    }
    // For a file, the program's connection is released when the block above ends. Only then are
    // the rows written straight through SQLite.
    return load(gendata::embeddedTarget(o.database), o);
}

} // namespace

// The Spanish help shown for --help, passed to answerInfoOption together with the program's name.
const char* const kHelp = "Uso: zelto-gendata [--companies N] [--contacts N] [--attendees N] [--ledger N]\n"
                          "                   [--rows N] [--schema ARCHIVO] [--seed N]\n"
                          "                   [--server SERVIDOR [--user U] [--password P]] BASE\n"
                          "\n"
                          "Llena una base de datos con muchos datos generados para las mediciones de velocidad:\n"
                          "empresas clientes (cuenta y datos adicionales), contactos, asistentes y asientos.\n"
                          "BASE es el archivo de la base incrustada o, con --server, el nombre de una base del\n"
                          "servidor (pg:HOST[:PUERTO] para PostgreSQL, un origen de datos ODBC o el HOST de un\n"
                          "SQL Server). Una base que no existe se crea con db/schema.sql (el de la instalación,\n"
                          "share/zelto/db/schema.sql, o el que indique --schema).\n"
                          "\n"
                          "  --companies N, --contacts N, --attendees N, --ledger N   filas de cada clase\n"
                          "  --rows N          filas de cada clase no indicada (un millón si no se indica)\n"
                          "  --seed N          semilla de los datos generados\n"
                          "  --version         muestra la versión\n"
                          "  --help            muestra esta ayuda\n";

int main(int argc, char** argv)
{
    // When answerInfoOption reports it has answered an information option such as --help or
    // --version, the program ends with 0 without reading the other arguments.
    if (files::answerInfoOption(argc, argv, QStringLiteral("zelto-gendata"), QString::fromUtf8(kHelp)))
        return 0;
    try {
        const auto options = parse(argc, argv);
        if (!options) {
            usage();
            // Bad arguments exit with 2, distinct from the 1 of a failed run.
            return 2;
        }
        return run(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zelto-gendata: %s\n", e.what());
        return 1;
    }
}
