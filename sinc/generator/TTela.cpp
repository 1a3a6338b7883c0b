/*
 * Looks a window's controls up by object name and stores them, typed, in the record through which
 * the data module reaches the screen; the year decides which layout boxes are sought and whether
 * the CNPJ edit is.
 */
#include "sinc/generator/TTela.h"

#include "sinc/generator/SincYear.h"

using namespace vesko::sinc;

namespace {
// A null control and one of another kind both give null, so a mismatch ends as an empty reference.
template <typename T> T *as(ScreenControl *c) {
    return dynamic_cast<T *>(c);
}
} // namespace

void PreencheTela(TTela &tela, const SincYear &year,
                  const std::function<ScreenControl *(const QString &objectName)> &lookup) {
    auto find = [&](const char *name) { return lookup(QString::fromLatin1(name)); };
    // Drops the references of an earlier fill; fields not assigned below stay null.
    tela = TTela{};
    tela.cboMesSAGRES = as<ScreenComboBox>(find("cboMesSAGRES"));
    tela.edempresa = find("edEmpresa");
    tela.btnentidade = find("btnEntidade");
    tela.lblnome = find("lblNome");
    tela.chconsolidado = as<ScreenCheckBox>(find("chConsolidado"));
    tela.chDados = as<ScreenCheckBox>(find("chDados"));
    tela.edcaminho = find("edCaminho");
    tela.btnselecionaarq = find("btnselecionaarq");
    tela.BtnFecharSelecao = find("BtnFecharSelecao");
    tela.lblstatus = find("lblStatus");
    tela.gparte = as<ScreenProgressBar>(find("GParte"));
    tela.gtodos = as<ScreenProgressBar>(find("GTodos"));
    tela.lststatus = as<ScreenStatusList>(find("lstStatus"));
    // Box 3 is sought as "Ch3" and lands in ch[3]; numbers outside 0 to 26 are skipped, and slots
    // without a box stay null.
    for (const auto &b : year.boxes)
        if (b.box >= 0 && size_t(b.box) < tela.ch.size())
            tela.ch[size_t(b.box)] = as<ScreenCheckBox>(lookup(QStringLiteral("Ch%1").arg(b.box)));
    tela.dbgridlog = as<ScreenGrid>(find("DBGridLog"));
    tela.btngeraarq = find("btnGeraArq");
    tela.btnvisualizar = find("btnVisualizar");
    tela.bitparar = find("BitParar");
    tela.btnMarcar = find("BtnMarcar");
    tela.BtnDesmarcar = find("BtnDesmarcar");
    tela.RzSplitter1 = as<ScreenSplitter>(find("RzSplitter1"));
    if (year.hasCnpjEntidade)
        tela.edtCnpjEntidade = find("edtCNPJEntidade");
}
