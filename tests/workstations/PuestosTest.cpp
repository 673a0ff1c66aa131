#include "Comprobacion.h"
#include "oficina/Oficina.h"

#include "platform/variant/VbError.h"
#include "support/db/TestDatabase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

// Eight workstations (eight processes, each the program's windows on its own
// connection) save order notes with their files, customers and attendees on
// one database at the same time. The notes and the customers take the number
// or code their window proposes, so several workstations often propose the
// same one. Every save is stored or refused in a dialog to its own
// workstation, and the database holds exactly what the workstations were
// told was stored, each record as the workstation that stored it wrote it.
namespace {

constexpr int kPuestos = 8;

// Another copy of the program that, over and over, starts a note with the
// next number and keeps its transaction open longer than the workstations'
// command timeout before it gives up: on the embedded file it holds the
// write lock, on the server the number the workstations propose.
class VecinoLento {
public:
    explicit VecinoLento(ado::ConnectionPtr cnn) : cnn_(std::move(cnn)), hilo_([this] { trabajar(); }) { }
    ~VecinoLento()
    {
        fin_ = true;
        hilo_.join();
    }

private:
    void trabajar()
    {
        while (!fin_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            try {
                cnn_->BeginTrans();
                cnn_->Execute(QStringLiteral("INSERT INTO MV_PEDIDOS (IdComprobante, Empresa) "
                                             "SELECT ISNULL(MAX(IdComprobante), 0) + 1, 'Vecino' FROM MV_PEDIDOS"));
                std::this_thread::sleep_for(std::chrono::milliseconds(1600));
                cnn_->RollbackTrans();
            } catch (const vb::VbError&) {
                try {
                    cnn_->RollbackTrans();
                } catch (const vb::VbError&) {
                }
            }
        }
    }

    ado::ConnectionPtr cnn_;
    std::atomic<bool> fin_{false};
    std::thread hilo_;
};

} // namespace

TEST(Puestos, EightWorkstationsSavingAtOnceLoseNothing)
{
    testsupport::TestDatabase base;
    oficina::prepararBase(base.connection());
    // A given amount of work, however long it takes: four rounds each.
    const oficina::Informe r
        = oficina::trabajar(base.connectionString(), kPuestos, base.folder().path(), {.rondas = 4, .espera = false});
    comprobar(base.connection(), r);
}

// Saves that wait longer than the command timeout end as the provider's
// time-out, shown to their workstation, which tries again or is told the
// save was refused; none is lost or left hanging.
TEST(Puestos, ABusyDatabaseTimesOutAndTheSaveIsRetriedOrReported)
{
    testsupport::TestDatabase base;
    oficina::prepararBase(base.connection());
    oficina::Informe r;
    {
        VecinoLento vecino(base.openAnother());
        // Until a save has met the neighbour's transaction, however long
        // the machine takes to get there.
        r = oficina::trabajar(base.connectionString(), 4, base.folder().path(), {.rondas = 2, .espera = true}, 1);
    }
    comprobar(base.connection(), r);
    // Which of them the Retry then stores depends on the race for the next
    // number that follows (the order-note tests show a Retry storing one).
    EXPECT_GT(r.esperas, 0) << "no save met the neighbour's transaction";
}
