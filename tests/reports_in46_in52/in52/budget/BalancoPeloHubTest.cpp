// The budget balance tables as the running program reaches them: the registrations main() runs, the
// hub's IN 52 page with its folder step and period, on the demonstration database of 2025.
#include "reports_in46_in52/in52/budget/TFrmBO.h"
#include "reports_in46_in52/in52/writer/ValoresExigidosIN52.h"

#include "app/RegistraPrograma.h"
#include "core/modules/InstalacaoDemo.h"
#include "core/modules/PrincipalMA.h"
#include "reports_in09/common/GrupoOpcoes.h"
#include "reports_in46_in52/in52/PastaDadosIN52.h"
#include "shell/main/RegrasAnexos.h"
#include "shell/main/TFrmAnexos.h"
#include "support/FakeDialogService.h"
#include "support/ModalWatch.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Each table opens from its own row of the list with the hub's year as period and writes its file,
// for one entity and consolidated, into the chosen folder: records of the table's field count, or
// the placeholder alone.
TEST(BalancoPeloHub, EachTableOpensFromTheHubAndWritesItsFileOnTheDemo) {
    vesko::test::FakeDialogService dialogos;
    vesko::test::InstalacaoDemo demo;
    ASSERT_TRUE(demo.erros.isEmpty()) << demo.erros.join(u'\n').toStdString();
    RegistraPrograma();
    auto hub = std::make_unique<TFrmAnexos>();
    FrmAnexos = hub.get();
    hub->setTag(RegrasAnexos::IN52);
    hub->FormShow();
    QTemporaryDir saida;
    hub->edCaminho->setText(saida.path() + u'/');

    const std::pair<const char *, int> tabelas[] = {{"BO01", 5}, {"BO02", 7}, {"BO03", 7}, {"BO04", 6}};
    const QList<RegrasAnexos::Item> &itens = RegrasAnexos::ItensIN52();
    for (const auto &[codigo, campos] : tabelas) {
        SCOPED_TRACE(codigo);
        int linha = -1;
        for (int i = 0; i < itens.size(); ++i)
            if (itens[i].coluna1.trimmed() == QLatin1String(codigo))
                linha = i;
        ASSERT_GE(linha, 0);
        const QString arquivo = saida.path() + u'/' + QLatin1String(codigo) + QStringLiteral(".csv");
        QString classe;
        QDate inicio, fim;
        QList<QByteArray> conteudos;
        vesko::test::quandoModalAbrir<TFrmBO>([&](TFrmBO &form) {
            classe = QString::fromLatin1(form.metaObject()->className());
            inicio = form.dtIni;
            fim = form.dtfim;
            form.edEntidade->setText(QStringLiteral("1"));
            form.BtnImprimir->click();
            conteudos << in52test::le(arquivo);
            form.REntidade->item(1)->click();
            form.BtnImprimir->click();
            conteudos << in52test::le(arquivo);
            form.btncancelar->click();
        });
        dialogos.shown.clear();
        hub->List52->setCurrentItem(hub->List52->topLevelItem(linha));
        hub->List52Click();
        hub->btnImprimirClick();
        EXPECT_EQ(classe, QStringLiteral("TFrmBO") + QLatin1String(codigo).mid(2));
        EXPECT_EQ(inicio, QDate(2025, 1, 1));
        EXPECT_EQ(fim, QDate(2025, 12, 31));
        EXPECT_EQ(ArquivoCSV, arquivo);
        // The demo's year has rows these tables' rules leave out (budget lines whose category the
        // table of categories lacks, remainders without category, receipts on no revenue
        // allocation): each run names them first, then tells its success.
        const QString aviso = in52::MensagemForaDoArquivo(QLatin1String(codigo), {});
        const QString feito = QStringLiteral("Arquivo Gerado Com Sucesso: ") + arquivo;
        QStringList ditas;
        for (const QString &t : dialogos.texts())
            ditas << (t.startsWith(aviso) ? aviso : t);
        EXPECT_EQ(ditas, (QStringList{aviso, feito, aviso, feito})) << dialogos.texts().join(u'\n').toStdString();
        ASSERT_EQ(conteudos.size(), 2);
        for (const QByteArray &bytes : conteudos) {
            if (bytes.isEmpty()) {
                // The remainders' tables skip every category without remainders of the kind.
                EXPECT_TRUE(QByteArray(codigo) == "BO03" || QByteArray(codigo) == "BO04");
                continue;
            }
            if (!bytes.endsWith("\r\n")) {
                // The placeholder: the table's fields on one line without its end.
                EXPECT_FALSE(bytes.contains('\n')) << bytes.constData();
                EXPECT_EQ(bytes.count('|') + 1, campos) << bytes.constData();
                continue;
            }
            for (const QByteArray &l : bytes.chopped(2).split('\n'))
                EXPECT_EQ(l.count('|') + 1, campos) << l.constData();
        }
    }
    hub.reset();
    FrmAnexos = nullptr;
}

} // namespace
