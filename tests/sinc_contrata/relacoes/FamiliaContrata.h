#pragma once

// The SINC-Contrata files of the two generators (the seven files before 2024, the seventeen from
// 2024) as a family of the relation runner (support/relacoes): a run is one generation over a
// period and an entity group, each file a part; a file's records are the objects of its array, in
// their order, each member one element; the id of a record what the court links the files by.
#include "support/relacoes/InstalacaoSinc.h"
#include "support/relacoes/Relacoes.h"

#include <QDate>

namespace relacoescontrata {

// The periods a run covers (Modo::bimestre): the whole year, its first quarter, the rest of it.
enum Periodo { Ano = 0, PrimeiroTrimestre = 1, RestoDoAno = 2 };
struct Datas {
    QDate inicio, fim;
};
Datas datasDo(int exercicio, int periodo);

class FamiliaContrata final : public vesko::test::relacoes::Familia {
public:
    // `ano`: the year of the runs, whose layout decides what a column's absence means.
    explicit FamiliaContrata(int ano);
    ~FamiliaContrata() override;

    QString nome() const override { return QStringLiteral("SINC-Contrata"); }
    QStringList partes(const vesko::test::relacoes::Modo &modo) const override;
    QString preparaModo(const vesko::test::relacoes::Modo &modo, int entidade) const override;
    QString poeNaExecucao(const vesko::test::relacoes::Modo &modo, int entidade) const override;
    vesko::test::relacoes::Resultado executa(const vesko::test::relacoes::Modo &modo, const QString &banco,
                                             const QStringList &partes, bool grava) override;
    QList<vesko::test::relacoes::Registro> registros(const QString &arquivo, const QByteArray &bytes) const override;
    bool valor(const QString &arquivo, const QString &elemento) const override;
    QStringList registroPorLinha(const QString &arquivo) const override;
    bool somaEntidades(const QString &) const override { return false; }
    Desdobra desdobra(const QString &) const override { return {}; }
    const std::vector<vesko::test::relacoes::VazioPermitido> &vaziosPermitidos() const override;
    QString foraDaRelacao(const QString &tipo, const QString &tabela) const override;

private:
    vesko::test::relacoes::InstalacaoSinc m_inst{QStringLiteral("vesko-contrata-XXXXXX"), QStringLiteral("SINC-Contrata")};
    QString m_exe, m_saida, m_recusados;
    int m_ano;
};

// The group the runner's "one entity" runs use: it holds the run's entity alone.
constexpr int kGrupoDaEntidade = 99;

// The layout of a file's name ("contrato.json" of "2025_0101_<cnpj>_contrato.json").
QString layoutDe(const QString &arquivo);

} // namespace relacoescontrata
