#pragma once

#include <QString>

namespace toolkit {

// The file dialog object (DialogoArchivo): set its title, VB filter
// ("desc|pattern|..."), start folder and option, show it, then read
// Cancelado and FileName. Shown through the dialog seam, so tests answer it.
class DialogoArchivo {
public:
    QString DialogTitle() const { return titulo_; }
    void setDialogTitle(const QString& titulo) { titulo_ = titulo; }
    QString Filter() const { return filtro_; }
    void setFilter(const QString& filtro) { filtro_ = filtro; }
    int FilterIndex() const { return indiceFiltro_; }
    void setFilterIndex(int indice) { indiceFiltro_ = indice; }
    QString InitDir() const { return carpeta_; }
    void setInitDir(const QString& carpeta) { carpeta_ = carpeta; }
    // The Boolean option: the chosen file must exist (a name of a file that
    // is not there counts as cancelled). Off by default.
    bool ArchivoDebeExistir() const { return debeExistir_; }
    void setArchivoDebeExistir(bool on) { debeExistir_ = on; }

    // Modal open and save dialogs. A cancelled dialog keeps the previous
    // FileName and sets Cancelado.
    void ShowOpen();
    void ShowSave();

    bool Cancelado() const { return cancelado_; }
    QString FileName() const { return archivo_; }
    void setFileName(const QString& archivo) { archivo_ = archivo; }

private:
    void tomar(const QString& elegido);

    QString titulo_;
    QString filtro_;
    int indiceFiltro_ = 1;
    QString carpeta_;
    bool debeExistir_ = false;
    bool cancelado_ = false;
    QString archivo_;
};

} // namespace toolkit
