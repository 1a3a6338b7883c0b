#include "reports_in46_in52/relacoes/FamiliaRelatorios.h"

#include "app/RegistraPrograma.h"
#include "core/modules/FormRegistry.h"
#include "core/modules/PrincipalMA.h"
#include "core/errors/TrataErros.h"
#include "core/modules/TDM.h"
#include "platform/db/StatementRecorder.h"
#include "platform/report/ReportDocument.h"
#include "reports_in09/AnexosTestSupport.h"
#include "reports_in09/demonstratives/TfrmEditor.h"
#include "shell/main/RegrasAnexos.h"
#include "support/Caminhos.h"
#include "support/FakeDialogService.h"
#include "support/ModalWatch.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPushButton>
#include <QTextEdit>

#include <optional>

using namespace vesko::test::relacoes;

namespace relacoesin52 {

namespace {

// The hub's tables a run prints, each with the letter its parts take ("M03": the fourth monthly item).
struct Tabela {
    char letra;
    const QList<RegrasAnexos::Item> &(*itens)();
};
const Tabela kTabelas[] = {
    {'M', &RegrasAnexos::ItensMensais},
    {'A', &RegrasAnexos::ItensAnuais},
    {'D', &RegrasAnexos::ItensDemonstrativos},
    {'N', &RegrasAnexos::ItensIN46},
};

const RegrasAnexos::Item *itemDaParte(const QString &parte, bool &mensal) {
    for (const Tabela &t : kTabelas)
        if (parte.at(0) == QLatin1Char(t.letra)) {
            const int i = parte.mid(1).toInt();
            mensal = t.letra == 'M';
            return i >= 0 && i < t.itens().size() ? &t.itens().at(i) : nullptr;
        }
    return nullptr;
}

// The totals of a printing: the texts its group footers and summary lay out, in page order, each
// known by the printing, the component and its place among that component's totals (a total that
// moves to another page keeps its line). A line's own amounts are left to the totals they add up to:
// a movement stored in two rows prints two lines, the same totals.
QByteArray totais(const vesko::report::ReportDocument &doc) {
    using vesko::report::BandKind;
    QByteArray out;
    QHash<QString, int> vistos;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const vesko::report::Box &b : doc.page(p).boxes) {
            if (b.kind != vesko::report::BoxKind::Text || b.pageNumber ||
                (b.band != BandKind::GroupFooter && b.band != BandKind::Summary))
                continue;
            const QString chave = doc.name + u'/' + b.component;
            const QString texto = b.fullText.isEmpty() ? b.text : b.fullText;
            out += QStringLiteral("%1#%2\t%3\n").arg(chave).arg(++vistos[chave]).arg(texto).toUtf8();
        }
    return out;
}

void clica(QDialog &d, const char *nome) {
    for (QPushButton *b : d.findChildren<QPushButton *>())
        if (b->objectName().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0 && b->isEnabled())
            return b->click();
}

} // namespace

FamiliaRelatorios::FamiliaRelatorios(int ano) : FamiliaIN52(ano) {
    const QString termos = RetornaCaminho(QStringLiteral("TD"));
    QDir().mkpath(termos);
    QFile::copy(vesko::test::sourceDir("/db/demo/termos/Quadro4VESKOanual.RTF"), termos + QStringLiteral("Quadro4VESKOanual.RTF"));
    const QDir tipadas(vesko::test::sourceDir("/db/demo/typed"));
    for (const QString &f : tipadas.entryList(QDir::Files))
        QFile::copy(tipadas.filePath(f), m_dados + f);
}

QStringList FamiliaRelatorios::partes(const Modo &) const {
    QStringList out;
    for (const Tabela &t : kTabelas)
        for (int i = 0; i < t.itens().size(); ++i)
            if (t.itens().at(i).tipo == RegrasAnexos::Tipo::Formulario)
                out << QStringLiteral("%1%2").arg(QLatin1Char(t.letra)).arg(i, 2, 10, QLatin1Char('0'));
    return out;
}

Resultado FamiliaRelatorios::executa(const Modo &modo, const QString &banco, const QStringList &partes, bool grava) {
    Resultado out;
    vesko::test::FakeDialogService dialogos;
    in09test::FakePreview previa;
    if (!abreBanco(banco, false, out))
        return out;
    RegistraPrograma();
    std::optional<vesko::db::StatementRecorder> gravador;
    if (grava)
        gravador.emplace();
    for (const QString &parte : partes) {
        bool mensal = false;
        const RegrasAnexos::Item *item = itemDaParte(parte, mensal);
        if (!item)
            continue;
        RegrasAnexos::Filtros f;
        const QString mes = RegrasAnexos::Meses().at(qBound(1, modo.bimestre, 12) - 1);
        const RegrasAnexos::Periodo p =
            mensal ? RegrasAnexos::PeriodoDoMes(mes, m_ano) : RegrasAnexos::AnoInteiro(m_ano);
        f.dtIni = p.dtIni;
        f.DtFim = p.DtFim;
        f.mes = mes;
        f.indiceMes = qBound(1, modo.bimestre, 12) - 1;
        // Without an entity a report reads every entity of the database (the consolidated figures);
        // with one, only that entity's rows.
        f.codEmpresa = modo.alcance == Alcance::Entidade ? QString::number(m_entidade) : QString();
        CodEmpresa = f.codEmpresa;
        f.empresaInstalacao = DM->qrCliente.FieldByName(u"EMPRESA")->AsString();
        f.anoInstalacao = QString::number(m_ano);
        const size_t antes = previa.documentos.size();
        // The report's dialog: its rows loaded where it asks for them, then "Imprimir".
        // The bank-balance term opens its document in the editor for the user to review: its text
        // is what the term prints.
        // An error the report lets out of its click is what the program's handler shows: the run's
        // failure (inside the dialog's event it would stop the test's event loop).
        QString termo, erro;
        const auto ativo = vesko::test::quandoModalAbrir<QDialog>([&termo, &erro](QDialog &d) {
            const auto editor = vesko::test::quandoModalAbrir<TfrmEditor>([&termo](TfrmEditor &e) {
                termo = e.rve->toPlainText();
                e.close();
            });
            try {
                clica(d, "BtnCarregar");
                clica(d, "BtnImprimir");
            } catch (const std::exception &e) {
                erro = QString::fromUtf8(e.what());
            }
            *editor = false;
            if (d.isVisible())
                d.reject();
        });
        try {
            vesko::forms::openForm(item->alvo, RegrasAnexos::CamposPara(*item, f));
        } catch (const std::exception &e) {
            if (out.falha.isEmpty())
                out.falha = parte + QStringLiteral(": ") + QString::fromUtf8(e.what());
        }
        *ativo = false;
        if (!erro.isEmpty() && out.falha.isEmpty())
            out.falha = parte + QStringLiteral(": ") + erro;
        if (!termo.isEmpty()) {
            Arquivo a;
            a.status = 1;
            a.entregue = true;
            int n = 0;
            for (const QString &l : termo.split(u'\n'))
                a.bytes += QStringLiteral("termo#%1\t%2\n").arg(++n).arg(l.trimmed()).toUtf8();
            out.arquivos.insert(parte + QStringLiteral(".rtf"), a);
        }
        QByteArray texto;
        for (size_t i = antes; i < previa.documentos.size(); ++i)
            texto += totais(previa.documentos[i]);
        if (previa.documentos.size() > antes) {
            Arquivo a;
            a.status = 1;
            a.entregue = true;
            a.bytes = texto;
            out.arquivos.insert(parte + QStringLiteral(".txt"), a);
        }
    }
    if (gravador)
        out.leituras = gravador->statements();
    out.problemas = dialogos.texts();
    fechaBanco();
    return out;
}

QList<Registro> FamiliaRelatorios::registros(const QString &, const QByteArray &bytes) const {
    QList<Registro> out;
    int posicao = 0;
    for (const QByteArray &linha : bytes.split('\n')) {
        if (linha.isEmpty())
            continue;
        const QString l = QString::fromUtf8(linha);
        Registro r;
        r.posicao = ++posicao;
        r.id = l.section(u'\t', 0, 0);
        r.elementos.append({QStringLiteral("texto"), l.section(u'\t', 1)});
        out << r;
    }
    return out;
}

const std::vector<VazioPermitido> &FamiliaRelatorios::vaziosPermitidos() const {
    static const std::vector<VazioPermitido> v;
    return v;
}

QString FamiliaRelatorios::foraDaRelacao(const QString &tipo, const QString &tabela) const {
    // The installation's year is the fiscal year every report prints: without it there is no year.
    if (tabela == u"CADCLI.MEXER")
        return QStringLiteral("o ano da instalação é o exercício que os relatórios imprimem");
    // Annual annexes VI to VIII: a good is incorporated only when marked 'S'; without the mark it is
    // a good of common use, listed in VIII.
    if (tabela == u"DESPES.INCORPA" && tipo != u"preenchido")
        return QStringLiteral("sem a marca de incorporação, o bem é de uso comum (anexo VIII)");
    // The registers and movements known by their number: a split one is two of them, not one amount
    // in two rows (as for the IN 52 files).
    return FamiliaIN52::foraDaRelacao(tipo, tabela);
}

} // namespace relacoesin52
