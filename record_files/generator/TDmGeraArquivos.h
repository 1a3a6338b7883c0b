#pragma once

#include "platform/data/TClientDataSet.h"
#include "platform/sys/Currency.h"
#include "record_files/generator/AnoRegistros.h"
#include "record_files/generator/IGeracao.h"

#include <QHash>
#include <QList>
#include <QMap>

#include <memory>
#include <vector>

namespace vesko::data {
class TFDConnection;
}
class ConsultaRegistros;
struct ContextoRegistros;

// The generator of one fiscal year's record file. The three years run the same way; what differs is
// the year's table (AnoRegistros).
//
// A run reads its options afresh (each starts false and is set by its ZIRAD_PARAM row), builds the
// entity list, runs the pre-checks, then walks the year's sixteen steps, every entity's records of a
// step before the next step. The file is written under a temporary name and put in place only at
// the end: a stop, an error or a record the log marks as refusing the file (an amount missing in the
// database) keeps the previous file.
class TDmGeraArquivos : public IGeracao {
public:
    TDmGeraArquivos(const AnoRegistros &ano, vesko::data::TFDConnection &conexao);
    ~TDmGeraArquivos() override;

    bool GeraCSVporEntidade(QDate DtIni, QDate DtFim, const QString &Entidade, const QString &Caminho,
                            int Grupo) override;
    vesko::data::TClientDataSet &GetDataSourceLog() override { return CdsLog; }
    vesko::data::TClientDataSet &GetDataSourceGeracao() override { return CdsGeracao; }
    void setTela(Tela tela) override { m_tela = std::move(tela); }

    // One row of the validation log; the screen is repainted at once so the log grows visibly.
    void Log(const QString &Arquivo, const QString &Detalhe);
    // Counts one record of the kind with its amount in the summary.
    void Geracao(const QString &Tipo, vesko::Currency Valor);
    // The records of a run, by kind: tallied as their lines end and put in the summary by
    // GravaContagem, once, when the run ends however it ends. A run writes hundreds of thousands of
    // lines into a summary of a handful of rows, which nothing reads before the run is over.
    void Conta(const QString &Tipo, vesko::Currency Valor);
    void GravaContagem();

    const AnoRegistros &ano() const { return *m_ano; }

    // The run's options (ZIRAD_PARAM 1 to 7).
    bool chkLiqAntiga = false;
    bool chkConsignacao = false;
    bool ChkZeroEsquerda = false;
    bool ChkCronograma = false;
    bool ChkDesdobroResto = false;
    bool chkTipoContaDet = false;
    bool chkFonteRecArrec = false;
    // Options that win over ZIRAD_PARAM for the runs of this generator (the headless tool's
    // overrides); empty in the program.
    QMap<int, bool> OpcoesForcadas;
    // The children of the steps' rows (a commitment's items, an order's withholdings...) read by one
    // selection per row, as the record layouts give them, instead of one per step: the reading the
    // tests and the benchmark compare the file with.
    bool FilhosPorLinha = false;
    // The rows of the last run that read their children by their own selection (none on data whose
    // steps keep their order; see generator/FilhosRegistro.h).
    qint64 FilhosLidosPorLinha = 0;

    vesko::data::TClientDataSet CdsLog{QStringLiteral("CdsLog")};
    vesko::data::TClientDataSet CdsGeracao{QStringLiteral("CdsGeracao")};

private:
    struct Entidade {
        int empresa = 0;
        int tipo = 0;
    };
    void leOpcoes(ConsultaRegistros &consultas);
    QList<Entidade> listaEntidades(ConsultaRegistros &consultas, const QString &entidade, int grupo);
    bool preVerificacoes(ConsultaRegistros &consultas, const QList<Entidade> &entidades);
    void para(const QString &texto);
    void executaFonte(ContextoRegistros &ctx, const FonteAno &fonte, const QList<Entidade> &entidades);

    void somaNoResumo(const QString &Tipo, vesko::Currency Valor, int Qtd);
    struct Contagem {
        QString tipo;
        vesko::Currency valor;
        int qtd = 0;
    };

    const AnoRegistros *m_ano;
    std::vector<Contagem> m_contagem; // in the order the kinds first came
    vesko::data::TFDConnection *m_conexao;
    Tela m_tela;
    QHash<QString, vesko::data::TDataSet::Bookmark> m_linhasResumo;
};

// The generators' classes by year; each is the one generator with its year's table.
class TDmGeraArquivos_2018 final : public TDmGeraArquivos {
public:
    explicit TDmGeraArquivos_2018(vesko::data::TFDConnection &conexao);
};
class TDmGeraArquivos_2019 final : public TDmGeraArquivos {
public:
    explicit TDmGeraArquivos_2019(vesko::data::TFDConnection &conexao);
};
class TDmGeraArquivos_2020 final : public TDmGeraArquivos {
public:
    explicit TDmGeraArquivos_2020(vesko::data::TFDConnection &conexao);
};

class TGeracaoFactory {
public:
    // The generator of the fiscal year: 2018, 2019 and 2020 have one; any other year none (nothing
    // is created).
    static std::unique_ptr<IGeracao> GetInstanciaDmGeracao(int Exercicio,
                                                           vesko::data::TFDConnection &conexao);
};

// What the form does to the two tables before each run: the log emptied with its two fields
// (ARQUIVO 50, DETALHE 500), the summary emptied with its header row (GRUPO "0", TIPO "00", VALOR 0,
// QTD empty, DETALHE the run's description).
void RecriaLog(vesko::data::TClientDataSet &log);
void RecriaResumo(vesko::data::TClientDataSet &resumo, const QString &detalhe);
