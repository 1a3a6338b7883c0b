#pragma once

#include "platform/data/TFDQuery.h"
#include "platform/sys/Currency.h"
#include "sinc/writer/SincSelection.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class SincWriterShell;
struct SincRun;

namespace vesko::data {
class TFDConnection;
}

// What the commitment, liquidation, payment and payable-remainders writers share: the court-file
// numbering, the commitment class, the entity filter and the code and amount notations.
//
// Court-file numbering. A commitment, liquidation or payment number is the movement's date as
// YYYYMMDD followed by a three-digit daily sequence. From 2024 the sequence counts, per date, every
// movement of the whole CNPJ group of the movement's entity (the entities whose CGC, or from 2025
// whose payroll CNPJ TOKEN_TCE, normalises by PEGA_CNPJ to the movement's reference CNPJ), whatever
// the run's entities and period: a number never depends on what is being generated, so the files of
// different runs and entities agree. 2023 numbers each entity apart. The sequences come from one
// window query per kind of movement (SincSequencias), never from a query per record.
//
// The layout has three digits: the 1000th movement of a day gets "000" and the numbers repeat from
// there. The number keeps the court's width and every movement from the 1000th on gets an error
// row (AdicionaSequenciaExcedida) so the user sees the clash before sending.
namespace sincdespesa {

// Prefixes of the payroll natures (commitment class 1).
const QStringList &PrefixosFolha();

// The commitment class of a nature code (already without dots) and a contract text: 1 payroll,
// 2 contract (the contract without "/" is not empty; only when `comContrato`), else 0.
int Classe(const QString &natureza, const QString &contrato, bool comContrato = true);

// The SQL CASE of Classe over two expressions (fixed texts, never input).
QString ClasseSql(const QString &natureza, const QString &contrato, bool comContrato = true);

// The date and the sequence as the court writes them: "20250105" + the last three digits of
// "000" + n.
QString NumeroDoDia(const QDate &data, qint64 sequencia);

// code(x, n): FormataCodigo. amount(x): the absolute value with two decimals and a point.
QString Codigo(const QString &texto, int tamanho);
QString Valor(vesko::Currency valor);
// With its sign.
QString ValorComSinal(vesko::Currency valor);
QString DataIso(const QDate &data);

// The commitment type of the court from the suite's TPEM ("OR", "AD" give "O"; "ES", "RD" "E"; "GL"
// "G"; "AN" "A"); empty for an unknown code.
QString TipoEmpenho(const QString &tpem);
// The creditor's document for the court: a CNPJ (kind "01") to 14 digits, any other kind to 11;
// empty without INSMF.
QString DocumentoCredor(const QString &insmf, const QString &codtip);

// " AND <coluna> IN (:E0, :E1 ...)" for the run's entities, "" when the run is consolidated; the
// values go to BindEntidades.
QString FiltroEntidades(const SincRun &run, const QString &coluna);
void BindEntidades(const SincRun &run, vesko::data::TFDQuery &query);

// The error row of a daily sequence beyond 999: names the entity, the date and the record.
void AdicionaSequenciaExcedida(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &EMPRESA,
                               const QDate &data, const QString &numero, const QString &registro,
                               qint64 sequencia);
// The error rows every expense movement shares: the unit without its liquidator's CPF (the file is
// rejected) and a TPEM the court has no type for.
void AdicionaOrdenadorAusente(SincWriterShell &shell, int SEQ, const QString &TIPO, const QString &registro,
                              const QString &EMPRESA, const QString &CODUO);
void AdicionaTipoEmpenhoDesconhecido(SincWriterShell &shell, int SEQ, const QString &TIPO,
                                     const QString &registro, const QString &tpem);
// The reported cnpj_ug: the payroll CNPJ for a payroll movement that has one, else the entity's.
QString CnpjReportado(const QString &cnpjUg, const QString &cnpjFolha, bool folha);

// The daily sequences of one kind of movement, by (reference key, record key). The query answers
// CHAVE, PK and SEQ.
class SincSequencias {
public:
    void carrega(vesko::data::TFDQuery &query);
    std::optional<qint64> sequencia(const QString &chave, qint64 pk) const;
    int count() const { return int(m_seq.size()); }

private:
    // Keyed by the movement's group key and its key, looked up once per record.
    QHash<std::pair<QString, qint64>, qint64> m_seq;
};

// The group keys of every entity: CH gives each entity its normalised CGC (CGCN) and payroll CNPJ
// (TOKN); GK one row per (entity, key) of the groups it belongs to. 2024 groups by CGC alone.
QString ChavesGrupoSql(int ano);
// The reference key of a movement: from 2025 the payroll CNPJ for class 1 (the CGC when it has no
// digits, as cnpj_ug then reports the CGC), else the CGC.
QString ChaveReferenciaSql(int ano, const QString &classe, const QString &cgcn, const QString &tokn);
// A 2024/2025 selection (answering CLASSE, CGCN and TOKN) with each row's reference key CHAVE_REF,
// ordered by `ordem` over the alias R.
QString ComChaveReferencia(int ano, const QString &selecao, const QString &ordem);

// Window queries of the 2024/2025 numbering, up to :FIM (a sequence only counts earlier movements of
// the same date, so later dates never change it). Commitments by PK_DESPES, liquidations by
// PK_VIEWLIQ, payments by PK_RATEIO_PAGAMENTO.
QString SequenciaEmpenhosSql(int ano);
QString SequenciaLiquidacoesSql(int ano);
QString SequenciaPagamentosSql(int ano);
// 2023: per entity and date, by the stored NEMPG (CHAVE is empty; PK is PK_DESPES).
QString SequenciaEmpenhos2023Sql();
// The commitment number of 2023 from its stored NEMPG, date and sequence.
QString NumeroEmpenho2023(const QString &nempgGravado, const QDate &data, qint64 sequencia);

// Writes the elements of `ordem` that `valores` holds, in that order (an element the record leaves
// out is simply not in `valores`).
void GravaElementos(SincWriterShell &shell, const QStringList &ordem, const QHash<QString, QString> &valores);

// The joins of the commitment alias `a` to its ficha B, creditor C, nature Y, unit T, organ G (when
// `orgao`), entity E, contract K (when `contrato`) and the unit's liquidator record L valid on the
// commitment's date: surrogate keys from 2025, natural keys before.
QString JuncoesEmpenho(int ano, const QString &a, bool orgao = true, bool contrato = true);
// The nature code of the class rule (the court's code of the nature, else the commitment's, without
// dots), the class, the reported CNPJ of the entity and the liquidator's CPF, over those aliases.
QString NaturezaSql(const QString &a);
QString ClasseEmpenhoSql(const QString &a);
QString CnpjUgSql(int ano);
QString OrdenadorSql();

// A selection over a query: the rows a writer walks, read by column name.
class SincConsulta : public SincDataSetSelection {
public:
    SincConsulta(vesko::data::TFDConnection &conexao, const QString &nome);
    vesko::data::TFDQuery &query() const { return static_cast<vesko::data::TFDQuery &>(dataSet()); }
    void abre(const QString &sql, const std::function<void(vesko::data::TFDQuery &)> &bind);

    QString texto(QStringView campo) const;
    qint64 inteiro(QStringView campo) const;
};

// Binds :INICIO and :FIM (the run's period) and the entities where the text asks for them.
void BindPeriodo(const SincRun &run, vesko::data::TFDQuery &query);

} // namespace sincdespesa
