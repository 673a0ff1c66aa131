#pragma once

#include "platform/ui/CommonDialog.h"
#include "platform/ui/ErrorSteps.h"
#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace ui {
class CheckBox;
class CommandButton;
class Label;
class PictureBox;
class TextBox;
} // namespace ui

// The import window: loads activities, specialties, companies, attendees,
// contacts, events with their companies and order notes with their files
// from the text files of one folder. The user names any file of the folder,
// ticks the kinds and presses "Importar"; the kinds run in a fixed order,
// each record becoming one batch of INSERT statements, with an overall and a
// per-record progress strip.
//
// The import operations live in one file per group of kinds
// (ImportarCatalogos, ImportarEmpresas, ImportarPersonas, ImportarEventos,
// ImportarPedidos); the window, the driver and the shared record loop here.
class frmZeltoInterface : public ui::Form {
public:
    frmZeltoInterface();
    ~frmZeltoInterface() override;

    // Controls, top to bottom.
    ui::Label* Label1 = nullptr;
    ui::TextBox* txtRuta = nullptr;
    ui::CommandButton* cmdExaminar = nullptr;
    ui::CommonDialog CD;
    ui::CheckBox* chkActividades = nullptr;
    ui::CheckBox* chkEspecialidades = nullptr;
    ui::CheckBox* chkAsistentes = nullptr;
    ui::CheckBox* chkContactos = nullptr;
    ui::CheckBox* chkEventos = nullptr;
    ui::CheckBox* chkEmpresas = nullptr;
    ui::CheckBox* chkNPs = nullptr;
    ui::CommandButton* cmdImportar = nullptr;
    ui::PictureBox* PicStatus = nullptr;
    ui::PictureBox* PicTemp = nullptr;

    // The statement batch of the record in hand.
    std::vector<QString> LoteSentencias;
    // The per-record tick: 1 to 101, then again from 1; never reset.
    std::int16_t ContadorAvance = 0;

    void cmdExaminar_Click();
    void cmdImportar_Click();
    void ProcesarImportacion();
    void AvanzarProgreso();

    // One operation per kind: each reads the path box, reports its own
    // problems and never fails to its caller.
    void ImportarActividades();
    void ImportarEspecialidades();
    void ImportarEmpresas();
    void ImportarAsistentes();
    void ImportarContactos();
    void ImportarEventos();
    void ImportarNotasPedido();

    // Whether a run is in progress.
    bool Procesando() const { return procesando_; }

protected:
    void Form_Unload(int& Cancel) override;

private:
    // One column of a layout: its name, how the record gives its value and
    // the literal type ("'" text, "@" number).
    struct Columna {
        const char* nombre;
        std::function<QString(const QStringList&)> valor;
        const char* tipo;
    };
    using ArmadoRegistro = std::function<void(const QStringList& campos, ui::ErrorSteps& pasos)>;

    // The file of the kind in the folder of the path box.
    QString RutaArchivo(const QString& nombre) const;
    // False, after the message, when the file does not open for reading.
    bool ArchivoDisponible(const QString& ruta) const;
    // Reads a file with `leer`, then stores each record that holds a ","
    // with the steps `armar` adds; false when an error answer ended the import.
    bool ImportarArchivo(const QString& nombre, const std::function<QStringList(const QString&)>& leer,
                         const ArmadoRegistro& armar);
    bool RecorrerRegistros(const QStringList& registros, const ArmadoRegistro& armar);
    // Steps of one INSERT: a fresh pair list at the first column, one pair per
    // column, the statement appended to LoteSentencias. With `usar` given,
    // the steps do nothing while it is false.
    void AgregarInsert(ui::ErrorSteps& pasos, const QStringList& campos, const QString& tabla,
                       const std::vector<Columna>& columnas, const bool* usar = nullptr);
    void IniciarLote(ui::ErrorSteps& pasos);
    void EjecutarLote(ui::ErrorSteps& pasos);
    static int ErrorImportacion(const vb::VbError& error, std::size_t);

    // The two holders of the activity reader.
    QString descripcionActividad_;
    QString codigoActividad_;
    bool procesando_ = false;
    bool liberarAlTerminar_ = false;
};
