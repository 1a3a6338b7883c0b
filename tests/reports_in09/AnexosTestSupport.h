#pragma once

#include "shell/InstalacaoShell.h"
#include "support/ModalWatch.h"

#include "core/components/TEvCriptografa.h"
#include "core/errors/TrataErros.h"
#include "core/modules/PrincipalMA.h"
#include "reports_in09/RegistraRelatoriosIN09.h"
#include "reports_in09/common/TDmRelatorioIN09.h"
#include "core/modules/FormRegistry.h"
#include "core/modules/TDM.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/PreviewService.h"
#include "platform/report/ReportDocument.h"
#include "shell/main/RegrasAnexos.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace in09test {

// Records the pages each printing would have shown.
class FakePreview final : public vesko::report::PreviewService {
public:
    FakePreview() { vesko::report::setPreviewService(this); }
    ~FakePreview() override { vesko::report::setPreviewService(nullptr); }
    void showPreview(const vesko::report::ReportDocument &doc, const vesko::report::OutputSettings &) override {
        documentos.push_back(doc);
    }
    bool choosePrinter(QPrinter &, int) override { return false; }
    // The texts of a component in the last printing, in page order.
    QStringList textos(const QString &componente) const {
        QStringList out;
        const auto &doc = documentos.back();
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const auto &b : doc.page(p).boxes)
                if (b.component == componente)
                    out << b.text;
        return out;
    }
    QString tudo() const { return documentos.back().dump(); }
    std::vector<vesko::report::ReportDocument> documentos;
};

// The PDF copy's path under the portal folder of 2025.
inline QString portal(const QString &arquivo) {
    return RetornaCaminho(QStringLiteral("AP")) + QStringLiteral("PORTAL/2025/") + arquivo;
}

// Opens an item of one of the hub's own tables with the hub's filters, through the registry, and
// inside its modal run lets `acao` work on the dialog (closing it afterwards when it is still open).
inline void abreItem(const RegrasAnexos::Item &item, const RegrasAnexos::Filtros &f,
                     const std::function<void(QDialog &)> &acao) {
    bool rodou = false;
    const auto ativo = vesko::test::quandoModalAbrir<QDialog>([&](QDialog &d) {
        rodou = true;
        acao(d);
        if (d.isVisible())
            d.reject();
    });
    vesko::forms::openForm(item.alvo, RegrasAnexos::CamposPara(item, f));
    *ativo = false;
    EXPECT_TRUE(rodou) << item.alvo.toStdString();
}

// A monthly item of the hub's own table, for the month.
inline void abreDoHub(int indice, const QString &mes, const std::function<void(QDialog &)> &acao) {
    RegrasAnexos::Filtros f;
    const auto p = RegrasAnexos::PeriodoDoMes(mes, 2025);
    f.dtIni = p.dtIni;
    f.DtFim = p.DtFim;
    f.mes = mes;
    f.indiceMes = mes.left(2).toInt() - 1;
    abreItem(RegrasAnexos::ItensMensais().at(indice), f, acao);
}

// A local installation of 2025 whose accounting database holds the test's seed, the main data
// module created as start-up creates it and the reports registered as main() registers them.
// The one warning of what a report cannot show for a value the suite lacks, as the user reads it:
// its heading, then `linhas` one a line. Clears what was shown, for the next printing.
inline void esperaNaoInformados(vesko::test::FakeDialogService &dialogs, const QStringList &linhas) {
    const QStringList textos = dialogs.texts();
    dialogs.shown.clear();
    ASSERT_EQ(textos.size(), 1) << textos.join(u'\n').toStdString();
    EXPECT_EQ(textos.first().toStdString(),
              (QStringLiteral("Dados não informados no sistema, que o relatório não pode mostrar como deveria:\r") +
               linhas.join(u'\r'))
                  .toStdString());
}

class Instalacao : public ::testing::Test {
protected:
    void inicia(const QString &seed) {
        vesko::test::InstalacaoShell::Opcoes o;
        o.seed = seed;
        inst = std::make_unique<vesko::test::InstalacaoShell>(o);
        ASSERT_TRUE(inst->iniciaTDM().isEmpty());
        RegistraRelatoriosIN09();
        AnoExercicio = QStringLiteral("2025");
    }
    void TearDown() override {
        TDmRelatorioIN09::DefineLoginParaTestes({});
        inst.reset();
    }
    void esperaNaoInformados(const QStringList &linhas) { in09test::esperaNaoInformados(dialogs, linhas); }
    std::unique_ptr<vesko::test::InstalacaoShell> inst;
    vesko::test::FakeDialogService dialogs;
    FakePreview preview;
};

// A user "joao" with the publishing right, whose login the publishing offer takes; the suite's
// cipher key set for the test (TEvCriptografa::SetStandardKey({}) puts it back).
inline void publicadorDeTeste() {
    TEvCriptografa::SetStandardKey(QStringLiteral("Q7#k"));
    const TEvCriptografa cifra;
    vesko::db::Transaction tr(DM->Conexao.attachment());
    vesko::db::Statement st(tr, QStringLiteral("INSERT INTO SENHA (PK_SENHA, DB, CODIGO, PERMISSAO) VALUES (-1, 1, "
                                               ":CODIGO, :PERMISSAO)"));
    st.bind(QStringLiteral("CODIGO"), QByteArray::fromHex(cifra.TextToCriptoHex(QStringLiteral("joao")).toLatin1()));
    st.bind(QStringLiteral("PERMISSAO"),
            QByteArray::fromHex(cifra.TextToCriptoHex(QString(19, u'N') + QStringLiteral("S")).toLatin1()));
    st.execute();
    tr.commit();
    TDmRelatorioIN09::DefineLoginParaTestes(QStringLiteral("joao"));
}

// "&Imprimir", whichever capitalisation the dialog gives its name.
inline void imprime(QDialog &d) {
    for (QPushButton *b : d.findChildren<QPushButton *>())
        if (b->objectName().compare(QLatin1String("BtnImprimir"), Qt::CaseInsensitive) == 0)
            return b->click();
    ADD_FAILURE() << "no print button";
}

} // namespace in09test
