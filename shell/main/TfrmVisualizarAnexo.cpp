/*
 * Decides where an attachment goes from its address or path, hands it over, and shows its own
 * window only as the last resort for a PDF. exec() asks destinoPara for the destination, then
 * either passes the attachment to the desktop, shows a message, or goes on to the PDF view. A PDF
 * whose desktop application does not start also ends up in that view. There abrePdf must load the
 * document before TForm::exec shows the window.
 */
#include "shell/main/TfrmVisualizarAnexo.h"

#include "platform/sys/DesktopDefaults.h"
#include "platform/ui/DialogService.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMimeDatabase>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

TfrmVisualizarAnexo *frmVisualizarAnexo = nullptr;

namespace {

bool enderecoWeb(const QString &url) {
    return url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// A scheme of two letters or more ("ftp:", "javascript:"); "C:\..." is a Windows path, not one.
bool outroEndereco(const QString &url) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(url).hasMatch();
}

// What the desktop would run rather than show: a launcher, a script or a program by its first bytes
// (whatever its name), or a type the MIME database knows as executable.
bool executavel(const QString &path) {
    // A launcher is a text file that need not begin with any of the signatures below, so its name
    // alone settles it before the file is opened.
    if (path.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive))
        return true;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        // Four bytes are enough for the longest signature, the byte 7f followed by ELF. That
        // literal is written in two pieces because E is a hexadecimal digit and would otherwise be
        // read as part of the escape.
        const QByteArray head = file.read(4);
        if (head.startsWith("#!") ||
            head.startsWith("\x7f"
                            "ELF") ||
            head.startsWith("MZ"))
            return true;
    }
    // A file that could not be opened gets here as well, with the MIME type as its only test.
    // inherits() also accepts types derived from the ones listed.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    for (const char *kind : {"application/x-executable", "application/x-sharedlib", "application/x-desktop",
                             "application/x-ms-dos-executable", "application/x-msi"})
        if (type.inherits(QLatin1String(kind)))
            return true;
    return false;
}

void aviso(const QString &text) {
    vesko::ui::Message m;
    m.icon = vesko::ui::Icon::Warning;
    m.text = text;
    vesko::ui::dialogs().show(m);
}

// Turns a file: address into a path, decoding its escapes (%20 becomes a space). Other text comes
// back unchanged, which destinoPara relies on to tell the two apart.
QString caminhoLocal(const QString &url) {
    if (url.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(url).toLocalFile();
    return url;
}

} // namespace

TfrmVisualizarAnexo::TfrmVisualizarAnexo(QWidget *parent) : TForm(parent) {
    setObjectName(QStringLiteral("frmVisualizarAnexo"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    resize(1055, 663);

    // Document and view are children of the window and are freed with it. They are only paired
    // here; the document stays empty until abrePdf loads it.
    pdfDocument = new QPdfDocument(this);
    pdfViewer = new QPdfView(this);
    pdfViewer->setObjectName(QStringLiteral("pdfViewer"));
    pdfViewer->setDocument(pdfDocument);
    pdfViewer->setPageMode(QPdfView::PageMode::MultiPage);
    pdfViewer->setZoomMode(QPdfView::ZoomMode::FitToWidth);

    btnSair = new QPushButton(QStringLiteral("Sair (Esc)"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setAutoDefault(false);
    connect(btnSair, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    setCancelButton(btnSair);

    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("pnlBotoes"));
    auto *buttons = new QHBoxLayout(bottom);
    buttons->addStretch(1);
    buttons->addWidget(btnSair);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pdfViewer, 1);
    layout->addWidget(bottom);
}

// The global may point to another viewer or to none, so it is cleared only when it points to this
// one.
TfrmVisualizarAnexo::~TfrmVisualizarAnexo() {
    if (frmVisualizarAnexo == this)
        frmVisualizarAnexo = nullptr;
}

TfrmVisualizarAnexo::Destino TfrmVisualizarAnexo::destinoPara(const QString &url, bool temAplicativoPdf) {
    const QString u = url.trimmed();
    if (enderecoWeb(u))
        return Destino::Navegador;
    const QString path = caminhoLocal(u);
    // file: also looks like a scheme to outroEndereco, so that test applies only when caminhoLocal
    // left the text as it was. Blank input, or a file: address that yields no path, is refused
    // here too.
    if (path.isEmpty() || (path == u && outroEndereco(u)))
        return Destino::Recusado;
    if (!QFileInfo::exists(path))
        return Destino::NaoEncontrado;
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return temAplicativoPdf ? Destino::AplicativoPdf : Destino::VisualizadorPdf;
    if (executavel(path))
        return Destino::Recusado;
    return Destino::Desktop;
}

int TfrmVisualizarAnexo::exec() {
    const QString u = URL.trimmed();
    const bool pdf = u.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    // The desktop is asked for its PDF application only when the name ends in .pdf; otherwise the
    // flag stays false, and destinoPara does not read it for other files.
    const bool temAplicativoPdf =
        pdf && !vesko::sysinfo::defaultApplicationFor(QStringLiteral("application/pdf")).isEmpty();
    const QString naoAbriu = QStringLiteral("Não foi possível abrir o anexo:\r") + u;

    Destino destino = destinoPara(u, temAplicativoPdf);
    switch (destino) {
    case Destino::Navegador:
    case Destino::Desktop:
    case Destino::AplicativoPdf:
        if (vesko::ui::dialogs().openWithDesktop(destino == Destino::Navegador ? u : caminhoLocal(u)))
            return mrCancel;
        if (destino != Destino::AplicativoPdf) {
            aviso(naoAbriu);
            return mrCancel;
        }
        break; // the desktop's PDF application did not start: the PDF view shows it instead
    case Destino::NaoEncontrado:
        aviso(QStringLiteral("Arquivo não encontrado:\r") + u);
        return mrCancel;
    case Destino::Recusado:
        aviso(QStringLiteral("Este anexo não pode ser aberto pelo sistema:\r") + u);
        return mrCancel;
    case Destino::VisualizadorPdf:
        break;
    }
    // Loading comes before showing, so a damaged or password-protected PDF ends in the message
    // rather than in an empty window.
    if (!abrePdf(caminhoLocal(u))) {
        aviso(naoAbriu);
        return mrCancel;
    }
    return TForm::exec();
}

// A document that loads without error but has no pages counts as a failure too, since there would
// be nothing to show.
bool TfrmVisualizarAnexo::abrePdf(const QString &path) {
    return pdfDocument->load(path) == QPdfDocument::Error::None && pdfDocument->pageCount() > 0;
}
