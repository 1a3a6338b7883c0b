#include "support/ContrataHeadlessRun.h"

#include "core/errors/DatabaseCauses.h"
#include "platform/sys/Errors.h"
#include "sinc_contrata/generator/TDM_GeraArquivoJSON_2024.h"
#include "support/FakeDialogService.h"
#include "support/RecordingScreen.h"

namespace vesko::test {

namespace {

class TelaHeadless final : public TelaContrata {
public:
    QString caminho() const override { return pasta; }
    QString grupo() const override { return grupoTexto; }
    QDate dataIni() const override { return ini; }
    QDate dataFim() const override { return fim; }
    void setDataIni(QDate d) override { ini = d; }
    void setDataFim(QDate d) override { fim = d; }
    // Ignored, so the output folder stays the one the request gave, whatever the generator sets.
    void setCaminho(const QString &) override {}
    // QList::value answers false for a box beyond the list, so a box never ticked reads as
    // unticked.
    bool marcado(int box) const override { return marcados.value(box); }
    void marca(int box, bool m) override {
        // The list grows on demand; the boxes in between come in as false.
        if (box >= marcados.size())
            marcados.resize(box + 1);
        marcados[box] = m;
    }
    void foco(const QString &) override {}
    void mostraSelecao(bool) override {}
    void emExecucao(bool) override {}
    void processaMensagens() override {
        if (aoProcessar)
            aoProcessar();
    }

    QString pasta, grupoTexto;
    QDate ini, fim;
    QList<bool> marcados;
    std::function<void()> aoProcessar;
};

} // namespace

SincRunResult executaContrata(const ContrataRunRequest &pedido, vesko::data::TFDConnection &conexao) {
    SincRunResult r;
    FakeDialogService dialogs;
    vesko::sinc::RecordingScreen screen(*SincYear::find(2025));
    TDM_GeraArquivoJSON_2024::Servicos s;
    s.conexao = [&conexao] { return &conexao; };
    s.hoje = [d = pedido.hoje] { return d; };
    // The two years are separate: ano picks the generator, exercicio is what the generator is
    // told. With ano 2022 and an empty exercicio, the generator is the 2022 one and is told
    // "2022".
    const QString exercicio = pedido.exercicio.isEmpty() ? QString::number(pedido.ano) : pedido.exercicio;
    s.exercicio = [exercicio] { return exercicio; };
    std::unique_ptr<TDM_GeraArquivoJSON_2024> dm = pedido.ano < 2024
                                                       ? std::make_unique<TDM_GeraArquivoJSON_2022>(s)
                                                       : std::make_unique<TDM_GeraArquivoJSON_2024>(s);
    TelaHeadless tela;
    vesko::sinc::RecordingStatusList *lista = screen.statusList(QStringLiteral("lstStatus"));
    dm->LigaTela(&tela, {&screen, lista, nullptr, nullptr, nullptr});
    dm->_Show();
    tela.pasta = pedido.pasta;
    tela.grupoTexto = pedido.grupo;
    if (pedido.inicio.isValid())
        tela.ini = pedido.inicio;
    if (pedido.fim.isValid())
        tela.fim = pedido.fim;
    // A box's number is its file's index in arquivos(), which ties the ticks to the layout names.
    for (int box = 0; box < dm->arquivos().size(); ++box)
        tela.marca(box, pedido.arquivos.isEmpty() || pedido.arquivos.contains(dm->arquivos()[box].arquivo));
    // The hook hangs on both the window's and the screen's message pass, so it is called from
    // whichever of them the generator uses.
    if (pedido.aCadaPassagem) {
        tela.aoProcessar = [&] { pedido.aCadaPassagem(*dm, int(lista->rows.size())); };
        screen.onProcessEvents = tela.aoProcessar;
    }
    try {
        dm->GerarArquivos();
    } catch (const vesko::Error &e) {
        // What the window's handler would say: the cause in Portuguese, never the engine's words.
        r.erroInesperado = userCause(e);
    }
    r.mensagens = dialogs.texts();
    if (auto *list = screen.statusList(QStringLiteral("lstStatus")))
        for (const auto &row : list->rows)
            r.status.append({row.caption, row.status, row.subItems});
    r.erros = dm->Erros().rows();
    return r;
}

} // namespace vesko::test
