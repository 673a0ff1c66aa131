#pragma once

#include "import/Importacion.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Form.h"

#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <memory>

namespace ui {
class CheckBox;
class CommandButton;
class Label;
class ListBox;
class PictureBox;
class TextBox;
} // namespace ui

// The import window: loads activities, specialties, companies, attendees,
// contacts, events with their companies and order notes with their files
// from the text files of one folder. The user names any file of the folder,
// ticks the kinds and presses "Importar"; the kinds run in a fixed order with
// an overall and a per-record progress strip. At the end the window lists,
// file by file, the lines stored and refused, each refused line with its
// reason, and the refused lines can be saved as a text file.
//
// The reading and storing of the files is importacion::Importacion; the
// layouts are in DisenosImportacion.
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
    // The outcome of the last run: per file its counts, then its refused lines
    // and the warnings of its stored ones.
    ui::ListBox* lstResultado = nullptr;
    ui::CommandButton* cmdGuardarRechazos = nullptr;

    // The per-record tick: 1 to 101, then again from 1; never reset.
    std::int16_t ContadorAvance = 0;

    void cmdExaminar_Click();
    void cmdImportar_Click();
    void cmdGuardarRechazos_Click();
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

    // The import of the last run (or of the kinds run since), or null.
    const importacion::Importacion* Importacion() const { return importacion_.get(); }

    // Whether a run is in progress.
    bool Procesando() const { return procesando_; }

protected:
    void Form_Unload(int& Cancel) override;

private:
    class Observador;

    // The folder of the path box, with its separator.
    QString Carpeta() const;
    // Imports one layout's file; false when an abort answer ended it.
    bool Importar(const importacion::Diseno& diseno);
    importacion::Importacion& Motor();
    // A record was read: the tick, painted at most twenty times a second;
    // the window's events let run four times a second.
    void RegistroLeido();
    void MostrarResultado();

    std::unique_ptr<Observador> observador_;
    std::unique_ptr<importacion::Importacion> importacion_;
    QElapsedTimer relojPintura_;
    QElapsedTimer relojEventos_;
    bool procesando_ = false;
    bool liberarAlTerminar_ = false;
};
