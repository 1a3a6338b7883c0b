#pragma once

#include "platform/ui/TForm.h"

#include <QString>

class QPdfDocument;
class QPdfView;
class QPushButton;

// The attachment viewer. The caller sets URL (a file or an address) and the caption and shows it
// modally. The program renders no web content of its own: an http or https address goes to the
// desktop's browser and any other file to the desktop's handler; a PDF opens with the desktop's PDF
// application when there is one and otherwise in the viewer's own PDF view, which is the only case
// where the window itself shows (until "Sair (Esc)"). Programs and desktop launchers are never
// handed to the desktop to run. Whatever cannot be opened is said in a message.
class TfrmVisualizarAnexo : public TForm {
    Q_OBJECT

public:
    explicit TfrmVisualizarAnexo(QWidget *parent = nullptr);
    ~TfrmVisualizarAnexo() override;

    QString URL;

    enum class Destino {
        Navegador,       // an http or https address: the desktop's browser
        AplicativoPdf,   // a PDF, and the desktop has a PDF application
        VisualizadorPdf, // a PDF without one: this window's PDF view
        Desktop,         // any other file: the desktop's handler
        NaoEncontrado,   // a file that does not exist
        Recusado,        // a program, a desktop launcher or an address of another kind
    };
    // Where the attachment goes; reads the file system for a local file.
    static Destino destinoPara(const QString &url, bool temAplicativoPdf);

    // Opens the attachment; shows the window only for the PDF view. Answers mrCancel.
    int exec() override;

    QPdfDocument *pdfDocument = nullptr;
    QPdfView *pdfViewer = nullptr;
    QPushButton *btnSair = nullptr;

private:
    bool abrePdf(const QString &path);
};

// The open viewer, or nullptr.
extern TfrmVisualizarAnexo *frmVisualizarAnexo;
