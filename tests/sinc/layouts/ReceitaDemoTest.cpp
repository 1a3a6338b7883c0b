#include "sinc/layouts/LayoutTestSupport.h"
#include "sinc/layouts/revenue/GeraBalancete.h"
#include "sinc/layouts/revenue/GeraCadastroConvenios.h"
#include "sinc/layouts/revenue/GeraDespesaExtraorcamentaria.h"
#include "sinc/layouts/revenue/GeraReceitaExtraorcamentaria.h"
#include "sinc/layouts/revenue/GeraReceitaOrcamentaria.h"
#include "sinc/layouts/revenue/GeraRepasse.h"

#include <QDirIterator>

#include <gtest/gtest.h>

namespace {

QString demo() {
    QString sql;
    QDirIterator it(vesko::test::dbScriptsDir() + QStringLiteral("/demo/accounting"),
                    {QStringLiteral("*.sql")});
    QStringList files;
    while (it.hasNext())
        files << it.next();
    files.sort();
    for (const QString &f : files)
        sql += QString::fromUtf8(sinctest::readAll(f)) + QLatin1Char('\n');
    return sql;
}

// The demonstration data gives a first-bimester 2025 generation of every entity each of these files
// with several records.
TEST(ReceitaDemo, FirstBimesterOf2025WritesEveryFile) {
    vesko::test::TestDatabase db(vesko::test::TestDatabase::Accounting,
                                 demo() + QStringLiteral("UPDATE CADCLI SET MEXER = '2025';"));
    vesko::data::TFDConnection conn{QStringLiteral("Conexao")};
    conn.Params() = db.settings();
    vesko::data::TFDQuery CdsAux{QStringLiteral("CdsAux"), &conn};
    QTemporaryDir out;
    SincRun run;
    run.caminho = out.path();
    run.exercicio = QStringLiteral("2025");
    run.periodo = {QDate(2025, 1, 1), QDate(2025, 2, 28)};
    run.entidades = {{QStringLiteral("1"), QStringLiteral("1")},
                     {QStringLiteral("2"), QStringLiteral("2")},
                     {QStringLiteral("3"), QStringLiteral("2")}};
    layouttest::Sink sink;
    SincWriterShell shell(run, SincYear::sinc2025(), sink);

    GeraReceitaOrcamentaria receita(conn, 2025);
    GeraReceitaExtraorcamentaria receitaExtra(conn, 2025);
    GeraDespesaExtraorcamentaria despesaExtra(conn, 2025);
    GeraRepasse repasse(conn, 2025);
    GeraBalancete balancete(conn, 2025);
    for (SincLayout *layout :
         std::initializer_list<SincLayout *>{&receita, &receitaExtra, &despesaExtra, &repasse, &balancete}) {
        shell.GeraArquivo(*layout);
        const QByteArray bytes = sinctest::readAll(out.filePath(layout->NomeArquivo()));
        EXPECT_GE(bytes.count("\r\n    </"), 2) << layout->NomeArquivo().toStdString(); // closed records
    }
    // The payments of the two remainders whose creditors carry a document of the other kind, and
    // the payment number longer than the court's width (and nothing else: every journal line's
    // account is in the court's chart and matrix).
    QStringList linhas;
    for (const auto &r : sink.rows)
        linhas << r.TIPO + QStringLiteral(" | ") + r.ID;
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("DESPESA EXTRA | 7001"), QStringLiteral("DESPESA EXTRA | 7003"),
                                   QStringLiteral("DESPESA EXTRA | numero_pagamento_extra: empenho 6302, pagamento"
                                                  " 123456789012")}));
}

// A selection whose rows the layout all leaves out ends as "no data", not as a written file.
TEST(ReceitaDemo, ShellEndsWithNoDataWhenNoRecordWasWritten) {
    QTemporaryDir out;
    SincRun run;
    run.caminho = out.path();
    layouttest::Sink sink;
    vesko::sinc::RecordingScreen screen{SincYear::sinc2025()};
    SincWriterShell shell(run, SincYear::sinc2025(), sink);
    shell.setPorts({&screen, screen.statusList("lstStatus"), nullptr, nullptr, nullptr});
    sinctest::MemoryLayout layout;
    layout.rows = {{QStringLiteral("a")}, {QStringLiteral("b")}};
    layout.skip(0);
    layout.skip(1);
    shell.GeraArquivo(layout);
    EXPECT_EQ(screen.statusList("lstStatus")->rows.value(0).status, int(StatusArquivo::SemDados));

    // A rejected file stays rejected whatever follows it.
    sinctest::MemoryLayout rejeitado;
    rejeitado.rows = {{QStringLiteral("a")}, {QStringLiteral("b")}};
    rejeitado.check = [](SincWriterShell &s, int row) {
        if (row == 0)
            s.RejeitaArquivo();
    };
    rejeitado.skip(1);
    shell.GeraArquivo(rejeitado);
    EXPECT_EQ(screen.statusList("lstStatus")->rows.value(1).status, int(StatusArquivo::Rejeitado));
    EXPECT_FALSE(QFileInfo::exists(out.filePath(rejeitado.NomeArquivo())));
}

} // namespace
