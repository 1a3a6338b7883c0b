#pragma once

// The SINC XML files of 2021 to 2025 as a family of the relation runner (support/relacoes): a run is
// the generation of the year's boxes, each box a part; a file's records are the court's (records at
// indent 4, elements at indent 8); its unique ids and amounts those the reconciliation reads.
#include "support/relacoes/InstalacaoSinc.h"
#include "support/relacoes/Relacoes.h"

namespace relacoessinc {

class FamiliaSinc final : public vesko::test::relacoes::Familia {
public:
    FamiliaSinc();
    ~FamiliaSinc() override;

    QString nome() const override { return QStringLiteral("SINC"); }
    QStringList partes(const vesko::test::relacoes::Modo &modo) const override;
    QString preparaModo(const vesko::test::relacoes::Modo &modo, int entidade) const override;
    QString poeNaExecucao(const vesko::test::relacoes::Modo &modo, int entidade) const override;
    vesko::test::relacoes::Resultado executa(const vesko::test::relacoes::Modo &modo, const QString &banco,
                                             const QStringList &partes, bool grava) override;
    QList<vesko::test::relacoes::Registro> registros(const QString &arquivo, const QByteArray &bytes) const override;
    bool valor(const QString &arquivo, const QString &elemento) const override;
    bool soma(const QString &arquivo, const QString &elemento) const override;
    QStringList registroPorLinha(const QString &arquivo) const override;
    bool somaEntidades(const QString &arquivo) const override;
    Desdobra desdobra(const QString &tabela) const override;
    const std::vector<vesko::test::relacoes::VazioPermitido> &vaziosPermitidos() const override;
    QString foraDaRelacao(const QString &tipo, const QString &tabela) const override;

private:
    vesko::test::relacoes::InstalacaoSinc m_inst{QStringLiteral("vesko-sinc-XXXXXX"), QStringLiteral("SINC")};
    QString m_exe, m_saida, m_recusados, m_corrente;
    int m_execucoes = 0;
};

// The group the runner's "one entity" runs use: it holds the run's entity alone.
constexpr int kGrupoDaEntidade = 99;

} // namespace relacoessinc
