#pragma once

#include "pcasp/IPCASP.h"

#include <QString>

#include <memory>

namespace vesko::data {
class TClientDataSet;
}

class TPCASPDespesaResult : public IPCASPDespesaResult {
public:
    QString GetContaDebito() const override { return FContaDebito; }
    QString GetFiltroDebito() const override { return FFiltroDebito; }
    QString GetContaCredito() const override { return FContaCredito; }
    QString GetFiltroCredito() const override { return FFiltroCredito; }
    void SetContaDebito(const QString &value) override { FContaDebito = value; }
    void SetContaCredito(const QString &value) override { FContaCredito = value; }
    void SetFiltroDebito(const QString &value) override { FFiltroDebito = value; }
    void SetFiltroCredito(const QString &value) override { FFiltroCredito = value; }

private:
    QString FFiltroCredito, FFiltroDebito, FContaCredito, FContaDebito;
};

class TPCASPReceitaResult : public IPCASPReceitaResult {
public:
    QString GetCONTA_BALCO_PATRIM_V() const override { return FCONTA_BALCO_PATRIM_V; }
    QString GetCONTA_BALCO_PATRIM_C() const override { return FCONTA_BALCO_PATRIM_C; }
    QString GetFILTRO_BALCO_PATRIM_V() const override { return FFILTRO_BALCO_PATRIM_V; }
    QString GetFILTRO_BALCO_PATRIM_C() const override { return FFILTRO_BALCO_PATRIM_C; }
    void SetCONTA_BALCO_PATRIM_V(const QString &value) override { FCONTA_BALCO_PATRIM_V = value; }
    void SetCONTA_BALCO_PATRIM_C(const QString &value) override { FCONTA_BALCO_PATRIM_C = value; }
    void SetFILTRO_BALCO_PATRIM_V(const QString &value) override { FFILTRO_BALCO_PATRIM_V = value; }
    void SetFILTRO_BALCO_PATRIM_C(const QString &value) override { FFILTRO_BALCO_PATRIM_C = value; }

private:
    QString FCONTA_BALCO_PATRIM_V, FFILTRO_BALCO_PATRIM_V, FCONTA_BALCO_PATRIM_C, FFILTRO_BALCO_PATRIM_C;
};

// The PCASP engine for one state and one fiscal year.
//
// Construction reads the installation record (refusing a database of several installation rows when
// no entity number is given, as the engine cannot tell which one is meant), the entity's PCASP flag
// and the state's chart settings; the three chart codes are fixed from then on. The year compares as
// text at construction; the operations that compute with it read it as a whole number and let the
// conversion error pass.
//
// The operations that build SQL fragments are supplied by the query-fragment subsystem through
// FragmentosPCASP() (core/TPCASPFragmentos.h); they read the engine through the accessors below.
class TPCASP : public IPCASP {
public:
    TPCASP(const QString &Estado, const QString &Exercicio, std::shared_ptr<IPCASPDataAccess> DataAccess,
           int _DB);
    ~TPCASP() override;
    TPCASP(const TPCASP &) = delete;
    TPCASP &operator=(const TPCASP &) = delete;

    int VersaoEventos() override;
    bool VersaoEventosMinima(int Versao) override;
    std::shared_ptr<IPCASPDespesaResult> ZadivaDespesa(const QString &Natureza) override;
    std::shared_ptr<IPCASPReceitaResult> ZadivaReceita(const QString &Codre) override;
    bool UtilizaPCASP() override;
    bool UtilizaPCASPEstado() override;
    bool UtilizaPlanoPadrao() override { return FUtilizaPlanoPadrao; }
    QString UFReceita() override { return F_UF_RECEITA; }
    QString UFDespesa() override { return F_UF_DESPESA; }
    QString UFPlano() override { return F_UF_PLANO; }
    bool PCASP2018() override;
    int NiveisConta() override;
    QString MascaraConta() override;
    QString MascaraReceita() override;
    int TamanhoSubdesdobro(const QString &Uf) override;
    QString ContrapartidaEvento(const QString &Conta) override;
    QVariant ContaCorrente(int Tipo, const QString &TipoRetorno) override;
    QVariant CamposMSC(int Tipo, const QString &TipoRetorno) override;
    QVariant CamposMSCFonro(int Tipo, const QString &TipoRetorno) override;
    QVariant ArquivoAuxiliar(const QString &NomeArq) override;
    QString FiltroRecursosLivres(const QString &Alias) override;
    bool ExisteNaturezaMSC(const QString &Natureza, bool SomenteTipoA) override;
    QString FiltroNaturezaDespesa(const QString &Natureza, const QString &Detalhe) override;
    QString FiltroFonteEmendas(const QString &Alias, TOpcaoEmenda Opcao, PCASPLista *Lista) override;
    QString FiltroFonteAplicacao(const QString &Alias, TOpcaoAplicacao Opcao, PCASPLista *Lista) override;
    QString FiltroFonteCategoria(const QString &AliasA, const QString &AliasB, TCategoriaFonte Opcao,
                                 PCASPLista *Lista) override;
    bool PossuiMovimento(quint8 Mes, const QString &Empresa) override;
    bool ComplementosFonte(PCASPLista *Controle, const QString &Fonte, const QString &DespesaReceita,
                           const QString &Funcao, const QString &NaturezaReceita, int TipoEntidade) override;
    bool ComplementosFonteGeral(PCASPLista *Controle, const QString &Fonte, int TipoEntidade) override;
    vesko::data::DataPacket NaturezasMSC() override;
    bool ElementoMaterial(const QString &Natureza) override;
    bool UtilizaPlanoUF2022() override;
    void Assign(std::shared_ptr<IPCASP> &pObj) override;

    // What the query-fragment operations read.
    const QString &Estado() const { return FEstado; }
    const QString &Exercicio() const { return FExercicio; }
    int DB() const { return FDB; }
    bool PCASPAtivo() const { return FPCASPAtivo; }
    const QString &FiltroFonte() const { return FFiltroFonte; }
    IPCASPDataAccess *DataAccess() const { return FDataAccess.get(); }
    // The national expense-nature catalogue, closed until first filled.
    vesko::data::TClientDataSet &CdsNMSC() { return *_CdsNMSC; }
    // Fills the catalogue when it is closed (kept for the engine's life); a failed load leaves it
    // closed, so the next call tries again.
    void CarregaCdsNMSC();

    // The entity (its CNPJ with punctuation) whose MG source-of-funds expression up to 2017 joins
    // group and code. A setting of the installation; empty matches no entity.
    static void setEntidadeFonteGrupoMG(const QString &cnpj);
    static QString entidadeFonteGrupoMG();

private:
    TPCASP(); // an empty engine, for Assign

    void escolhePlanos();
    // " WHERE DB = :DB " (the clause and alias as given) and its parameter; empty without an entity.
    QString FiltroDB(const QString &Alias, const QString &Clausula, vesko::data::TParams &params) const;
    int ano() const; // the year as a whole number; raises vesko::ConversionError

    std::shared_ptr<IPCASPDataAccess> FDataAccess;
    bool FPCASPAtivo = false;
    QString FExercicio;
    int FDB = -1;
    std::unique_ptr<vesko::data::TClientDataSet> _CdsNMSC;
    QString FEstado;
    QString FFiltroFonte;
    bool FUtilizaPcasp = false;
    bool FUtilizaPlanoPadrao = false;
    bool FCunsultaUtilizaPcasp = true;
    QString F_UF_RECEITA, F_UF_DESPESA, F_UF_PLANO;
};
