#pragma once

#include "sinc/SincTestSupport.h"
#include "platform/data/TFDConnection.h"
#include "platform/data/TFDQuery.h"
#include "support/RecordingScreen.h"
#include "sinc/writer/SincErrorSink.h"
#include "sinc/writer/SincJsonLayout.h"
#include "sinc/writer/SincWriterShell.h"
#include "support/TestDatabase.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace layouttest {

// Three entities: the town hall (TIPO 1) and a fund (TIPO 2) take part in the runs, a consortium
// (TIPO 11) does not. The installation record carries the CNPJ that 2023 reports for the town hall.
inline const char *const kEntidades = R"SQL(
INSERT INTO CADCLI (PK_CADCLI, DB, MEXER, CGC, CLNT1) VALUES (1, 1, '{ANO}', '41.222.333/0001-20', 'PREFEITURA');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CGC, TOKEN_TCE, TIPO, CODLO_TCE, CONTA_MATRIZ,
                        CPF_AUTORID, COD_SAE_MUN, CODAUDESP)
VALUES (1, 1, 1, 'PREFEITURA', '06.346.178/0001-75', '06.346.178/0002-56', 1, '020101', '10131',
        '111.444.777-35', '101', '201');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CGC, TOKEN_TCE, TIPO, CODLO_TCE, CONTA_MATRIZ,
                        CPF_AUTORID, COD_SAE_MUN, CODAUDESP)
VALUES (2, 1, 2, 'FUNDO DE SAÚDE', '14.402.987/0001-85', NULL, 2, '020601', '10132', '444.777.000-83',
        '102', '202');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CGC, TOKEN_TCE, TIPO, CODLO_TCE, CONTA_MATRIZ,
                        CPF_AUTORID)
VALUES (3, 1, 3, 'CONSÓRCIO', '22.333.444/0001-05', NULL, 11, '090101', '10199', '555.888.111-94');
)SQL";

class Sink final : public SincErrorSink {
public:
    void AdicionaErro(const SincErrorRow &row) override {
        for (const SincErrorRow &r : rows)
            if (r.TIPO.compare(row.TIPO, Qt::CaseInsensitive) == 0 &&
                r.ID.compare(row.ID, Qt::CaseInsensitive) == 0)
                return;
        rows.append(row);
    }
    QList<SincErrorRow> rows;
};

// A run of one year's writer on a database of its own: entities 1 and 2, the first bimester of the
// year (or another), output into a temporary folder without prefix.
class LayoutRun {
public:
    LayoutRun(int ano, const QString &seed, int bimestre = 1)
        : ano(ano), db(vesko::test::TestDatabase::Accounting, semente(ano, seed)) {
        conn.Params() = db.settings();
        run.caminho = out.path();
        run.exercicio = QString::number(ano);
        run.periodo.inicio = QDate(ano, 2 * bimestre - 1, 1);
        run.periodo.fim = QDate(ano, 2 * bimestre, 1).addMonths(1).addDays(-1);
        run.entidades = {{QStringLiteral("1"), QStringLiteral("1")},
                         {QStringLiteral("2"), QStringLiteral("2")}};
        run.listaEntidades = QStringLiteral("1,2");
        shell = std::make_unique<SincWriterShell>(run, *SincYear::find(ano), sink);
        shell->setPorts({&screen, screen.statusList("lstStatus"), nullptr, nullptr, nullptr});
        shell->setToday([] { return QDate(2025, 3, 15); });
    }

    static QString semente(int ano, const QString &seed) {
        QString s = QString::fromUtf8(kEntidades) + seed;
        return s.replace(QStringLiteral("{ANO}"), QString::number(ano));
    }
    QString caminho(const QString &nome) const { return out.filePath(nome); }
    // Runs the layout; answers the file's bytes (empty when there is none).
    QByteArray gera(SincLayout &layout) {
        shell->GeraArquivo(layout);
        return sinctest::readAll(caminho(layout.NomeArquivo()));
    }
    // Runs the layout; answers the records it wrote, also when the run refused (and deleted) the
    // file: status() tells which.
    QByteArray geraMesmoRecusado(SincLayout &layout) {
        QByteArray recusado;
        SincWriterShell::setRefusedFileObserver(
            [&recusado](const QString &caminho) { recusado = sinctest::readAll(caminho); });
        try {
            shell->GeraArquivo(layout);
        } catch (...) {
            SincWriterShell::setRefusedFileObserver({});
            throw;
        }
        SincWriterShell::setRefusedFileObserver({});
        return existe(layout.NomeArquivo()) ? sinctest::readAll(caminho(layout.NomeArquivo())) : recusado;
    }
    QByteArray gera(SincJsonLayout &layout) {
        shell->GeraArquivoJson(layout);
        return sinctest::readAll(caminho(run.NOMEARQUIVO + layout.NomeArquivo()));
    }
    bool existe(const QString &nome) const { return QFileInfo::exists(caminho(nome)); }
    int status() { return screen.statusList("lstStatus")->rows.value(0).status; }

    int ano;
    vesko::test::TestDatabase db;
    vesko::data::TFDConnection conn{QStringLiteral("Conexao")};
    vesko::data::TFDQuery CdsAux{QStringLiteral("CdsAux"), &conn};
    QTemporaryDir out;
    SincRun run;
    Sink sink;
    vesko::sinc::RecordingScreen screen{SincYear::sinc2025()};
    std::unique_ptr<SincWriterShell> shell;
};

// Compares with tests/sinc/golden/<relative>; on a difference the actual bytes are left under the
// system's temporary folder (vesko-golden-actual/<relative>) for reading, never as the expected file.
inline void expectGolden(const QByteArray &actual, const QString &relative) {
    const QByteArray expected = sinctest::golden(relative.toUtf8().constData());
    if (actual != expected) {
        const QString path = QDir::temp().filePath(QStringLiteral("vesko-golden-actual/") + relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(actual);
        ADD_FAILURE() << "differs from golden " << relative.toStdString() << "; actual in "
                      << path.toStdString();
    }
}

// An extra-budget allocation whose account is NULL, blank or of 3237, in every year: the first two
// keep the record `registro` (the `contaSql` update's allocation), name it by `erro` and refuse the
// file; the last leaves it out and the file delivered. `outro`, another allocation's record, stays.
// `contaSql` holds %1 for the account's SQL value.
template <typename Gera>
void contaDaFichaExtra(const char *semente, const char *contaSql, const char *registro, const char *outro,
                       const char *erro) {
    struct Caso {
        const char *balco;
        bool escrito;
    };
    for (int ano : {2023, 2024, 2025})
        for (const Caso &c : {Caso{"NULL", true}, Caso{"'  '", true}, Caso{"'3237.01'", false}}) {
            LayoutRun r(ano, QString::fromUtf8(semente) +
                                 QString::fromUtf8(contaSql).arg(QLatin1String(c.balco)) + QStringLiteral("\n"));
            Gera layout(r.conn, ano);
            const QByteArray bytes = r.geraMesmoRecusado(layout);
            EXPECT_EQ(bytes.contains(registro), c.escrito) << ano << ' ' << c.balco;
            EXPECT_TRUE(bytes.contains(outro)) << ano << ' ' << c.balco;
            bool nomeado = false;
            for (const auto &row : r.sink.rows)
                nomeado = nomeado || row.ERRO.startsWith(QString::fromUtf8(erro));
            EXPECT_EQ(nomeado, c.escrito) << ano << ' ' << c.balco;
            EXPECT_EQ(r.status(), c.escrito ? int(StatusArquivo::Rejeitado) : int(StatusArquivo::Gerado))
                << ano << ' ' << c.balco;
        }
}

// An extra-budget allocation whose link to its extra-budget account is empty (FK_EXTRA from 2025,
// FICHA_EXTRA before: `vinculoSql` empties both), or names an account the registers lack: its
// movement `registro` is still written, the missing account named (`erro` and the ficha) and the
// file refused, in every year; `outro`, another allocation's record, stays.
template <typename Gera>
void vinculoDaContaExtra(const char *semente, const char *vinculoSql, const char *registro, const char *outro,
                         const char *erro) {
    for (int ano : {2023, 2024, 2025})
        for (const char *valor : {"NULL", "99"}) {
            LayoutRun r(ano, QString::fromUtf8(semente) +
                                 QString::fromUtf8(vinculoSql).arg(QLatin1String(valor)) + QStringLiteral("\n"));
            Gera layout(r.conn, ano);
            const QByteArray bytes = r.geraMesmoRecusado(layout);
            EXPECT_TRUE(bytes.contains(registro)) << ano << ' ' << valor;
            EXPECT_TRUE(bytes.contains(outro)) << ano << ' ' << valor;
            QStringList erros;
            for (const auto &row : r.sink.rows)
                erros << row.ERRO;
            EXPECT_TRUE(erros.join(u'\n').contains(QString::fromUtf8(erro)))
                << ano << ' ' << valor << '\n' << erros.join(u'\n').toStdString();
            EXPECT_EQ(r.status(), int(StatusArquivo::Rejeitado)) << ano << ' ' << valor;
        }
}

} // namespace layouttest
