// Seeded walks through every typed table the report hub opens (the typed demonstratives XI to XXIV A,
// the IN 52 typed items, the IN 46 typed and evolution statements), on the demonstration database of
// 2025, with real message boxes answered by a timer: a window opened again shows exactly the rows
// saved before, whatever was typed, pasted, deleted or abandoned, a refused value is said and stays
// in its cell, and no file is announced while a cell holds a refused text.
#include "app/RegistraPrograma.h"
#include "core/errors/uAppException.h"
#include "core/modules/FormRegistry.h"
#include "core/modules/InstalacaoDemo.h"
#include "platform/report/PreviewService.h"
#include "platform/report/ReportDocument.h"
#include "reports_in09/typed/MembrosDigitados.h"
#include "reports_in46_in52/in52/typed/MembrosIN52.h"
#include "shell/main/RegrasAnexos.h"
#include "shell/main/TFrmAnexos.h"
#include "support/PasseioGrade.h"

#include <QLineEdit>
#include <QTemporaryDir>

#include "support/SemVisualizacao.h"

#include <gtest/gtest.h>

namespace {

using vesko::test::SemVisualizacao;

// One typed screen as the hub opens it: the class the registry knows, the fields of its hub item,
// and the class of its window.
struct Tela {
    QString classe;
    QVariantMap campos;
    QString janela;
    vesko::test::ModosDaJanela modos{};
};

// The hub's items of the given classes, with the fields the hub hands them (the whole year,
// December); an item met twice with other fields (XXIV and XXIV A) is two screens.
QList<Tela> telasDoHub(const std::function<QString(const QString &)> &janelaDe) {
    RegrasAnexos::Filtros f;
    f.dtIni = QDate(2025, 1, 1);
    f.DtFim = QDate(2025, 12, 31);
    f.mes = QStringLiteral("12 - Dezembro");
    f.indiceMes = 11;
    QList<Tela> telas;
    using namespace RegrasAnexos;
    for (const QList<Item> *itens : {&ItensDemonstrativos(), &ItensIN46(), &ItensIN52()})
        for (const Item &i : *itens) {
            const QString janela = i.tipo == Tipo::Formulario ? janelaDe(i.alvo) : QString();
            if (janela.isEmpty())
                continue;
            Tela t{i.alvo, CamposPara(i, f), janela};
            // An item whose table is saved before its statement file is written.
            const in52::MembroIN52 *m = in52::MembroDaClasse(i.alvo);
            t.modos.gerarSalva = m && m->salvaAntes;
            // The monthly tables keep their thirteen rows.
            const MembroDigitado *d = MembroDigitadoPorClasse(i.alvo);
            t.modos.linhasFixas = d && d->tabela.regra != RegraLinhas::Livres;
            t.modos.ordem = d ? d->tabela.campoOrdem : i.alvo == u"TFDMT24" ? QStringLiteral("COD") : QString();
            bool repetida = false;
            for (const Tela &o : telas)
                repetida = repetida || (o.classe == t.classe && o.campos == t.campos);
            if (!repetida)
                telas << t;
        }
    return telas;
}

class PasseioDigitados : public ::testing::Test {
protected:
    void SetUp() override {
        demo = std::make_unique<vesko::test::InstalacaoDemo>();
        ASSERT_TRUE(demo->erros.isEmpty()) << demo->erros.join(u'\n').toStdString();
        RegistraPrograma();
        InstalaAppException();
        hub = std::make_unique<TFrmAnexos>();
        FrmAnexos = hub.get();
        hub->FormShow();
        hub->edCaminho->setText(saida.path() + u'/');
    }
    void TearDown() override {
        FrmAnexos = nullptr;
        hub.reset();
        demo.reset();
    }

    // Every screen walked over the seeds (more with VESKO_PASSEIOS); all failures told at the end.
    void passeia(const QList<Tela> &telas, int minimo) {
        EXPECT_GE(telas.size(), minimo);
        const int n = vesko::test::sementes(1);
        // VESKO_PASSEIO_TELA names one class to replay alone (its seeds run in the same order).
        const QString so = qEnvironmentVariable("VESKO_PASSEIO_TELA");
        QStringList falhas;
        for (const Tela &t : telas)
            for (int s = 1; (so.isEmpty() || so == t.classe) && s <= n; ++s) {
                const QString f = vesko::test::passeiaTabela(t.classe, t.campos, quint32(s), 12, t.janela, t.modos);
                if (!f.isEmpty())
                    falhas << f;
            }
        EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QStringLiteral("\n\n")).toStdString();
    }

    SemVisualizacao semVisualizacao;
    QTemporaryDir saida;
    std::unique_ptr<vesko::test::InstalacaoDemo> demo;
    std::unique_ptr<TFrmAnexos> hub;
};

TEST_F(PasseioDigitados, TypedDemonstrativesKeepExactlyTheRowsSaved) {
    const QList<Tela> telas = telasDoHub([](const QString &classe) {
        if (classe == u"TFDMT24")
            return QStringLiteral("TFDMT24");
        return MembroDigitadoPorClasse(classe) ? QStringLiteral("TFDMTDigitado") : QString();
    });
    passeia(telas, 17); // XI to XXIII, XXIV and XXIV A
}

TEST_F(PasseioDigitados, TypedIN52ItemsKeepExactlyTheRowsSaved) {
    const QList<Tela> telas = telasDoHub([](const QString &classe) {
        return in52::MembroDaClasse(classe) ? QStringLiteral("TFrmIN52Digitado") : QString();
    });
    passeia(telas, int(in52::MembrosIN52().size()));
}

TEST_F(PasseioDigitados, TypedIN46StatementsKeepExactlyTheRowsSaved) {
    const QList<Tela> telas = telasDoHub([](const QString &classe) {
        for (const char *c : {"TFrmContratosAntecipacao", "TFrmSaudeEstabel", "TFrmDespesaPessoal"})
            if (classe == QLatin1String(c))
                return QStringLiteral("TFrmDigitadoIN46");
        for (const char *c : {"TFrmEvoRec", "TFrmEvoDesp"})
            if (classe == QLatin1String(c))
                return QStringLiteral("TFrmEvolucao");
        return QString();
    });
    passeia(telas, 5);
}

} // namespace
