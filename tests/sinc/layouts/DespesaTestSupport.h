#pragma once

#include "support/Caminhos.h"
#include "sinc/SincTestSupport.h"
#include "platform/data/TFDConnection.h"
#include "sinc/writer/SincErrorSink.h"
#include "sinc/writer/SincHelpers.h"
#include "sinc/writer/SincLayout.h"
#include "sinc/writer/SincRun.h"
#include "sinc/writer/SincWriterShell.h"
#include "sinc/generator/SincYear.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace despesatest {

// The error list as far as the writers see it: one row per TIPO and ID, compared without case.
class ErrorList final : public SincErrorSink {
public:
    void AdicionaErro(const SincErrorRow &row) override {
        const QString key = row.TIPO.toUpper() + u'\x1f' + row.ID.toUpper();
        if (m_keys.contains(key))
            return;
        m_keys.insert(key);
        rows.append(row);
    }
    QList<SincErrorRow> rows;
    QList<SincErrorRow> containing(const QString &text) const {
        QList<SincErrorRow> out;
        for (const SincErrorRow &r : rows)
            if (r.ERRO.contains(text))
                out.append(r);
        return out;
    }

private:
    QSet<QString> m_keys;
};

inline QString readText(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The expense seed of the golden cases for a year.
inline QString seedFor(int ano) {
    QString seed = readText(vesko::test::testsDir("/sinc/golden/despesa/seed.sql"));
    seed.replace(QStringLiteral("{ANO}"), QString::number(ano));
    seed.replace(QStringLiteral("{ANT}"), QString::number(ano - 1));
    return seed;
}

// The values of one element of a layout file, in file order.
inline QStringList values(const QByteArray &xml, const QString &element) {
    QStringList out;
    const QRegularExpression re(QStringLiteral("<%1>(.*)</%1>").arg(element));
    for (auto it = re.globalMatch(QString::fromUtf8(xml)); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

// A fiscal year's database with the expense seed (and a test's own rows), a connection to it and a
// run of the first bimester for the town hall and the council.
class Despesa {
public:
    explicit Despesa(int ano, const QString &extra = {}, bool semSemente = false)
        : m_ano(ano),
          m_db(vesko::test::TestDatabase::Accounting, (semSemente ? QString() : seedFor(ano)) + extra) {
        conexao.Params() = m_db.settings();
        FDCnx.Params() = m_db.settings();
        run.caminho = m_out.path();
        run.exercicio = QString::number(ano);
        run.periodo = {QDate(ano, 1, 1), QDate(ano, 2, QDate(ano, 2, 1).daysInMonth())};
        run.entidades = {{QStringLiteral("1"), QStringLiteral("1")},
                         {QStringLiteral("2"), QStringLiteral("2")}};
        run.listaEntidades = QStringLiteral("1,2");
        run.CNPJ = QStringLiteral("11111111000111");
        run.BIMESTRE = QStringLiteral("01");
        run.NOMEARQUIVO = QStringLiteral("%1_01_%2%3_").arg(ano).arg(ano >= 2024 ? "001_" : "").arg(run.CNPJ);
    }
    ~Despesa() {
        conexao.Close();
        FDCnx.Close();
    }

    const SincYear &year() const { return *SincYear::find(m_ano); }
    QString path(const SincLayout &layout) const {
        return JuntaCaminho(run.caminho, run.NOMEARQUIVO + layout.NomeArquivo());
    }

    // Writes the layout's file; the records it holds, also when the run refused (and deleted) it:
    // existe() tells whether the file was delivered. Empty when no record was written.
    QByteArray gera(SincLayout &layout) {
        QByteArray recusado;
        SincWriterShell::setRefusedFileObserver(
            [&recusado](const QString &caminho) { recusado = sinctest::readAll(caminho); });
        SincWriterShell shell(run, year(), erros);
        try {
            shell.GeraArquivo(layout);
        } catch (...) {
            SincWriterShell::setRefusedFileObserver({});
            throw;
        }
        SincWriterShell::setRefusedFileObserver({});
        return existe(layout) ? sinctest::readAll(path(layout)) : recusado;
    }
    bool existe(const SincLayout &layout) const { return QFile::exists(path(layout)); }
    vesko::test::TestDatabase &db() { return m_db; }

    vesko::data::TFDConnection conexao{QStringLiteral("Conexao")};
    vesko::data::TFDConnection FDCnx{QStringLiteral("FDCnx")};
    SincRun run;
    ErrorList erros;

private:
    int m_ano;
    QTemporaryDir m_out;
    vesko::test::TestDatabase m_db;
};

} // namespace despesatest
