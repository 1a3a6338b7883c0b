#pragma once

#include "platform/data/RecordStore.h"
#include "platform/data/TParams.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

// The PCASP engine's interfaces: the public-sector chart of accounts as it applies to one state and
// one fiscal year. Every datum comes through IPCASPDataAccess, so one engine serves the accounting
// database and the PCASP reference database alike.

// The 27 states, in alphabetical order of their codes.
enum TPCASPUF {
    UfAC,
    UfAL,
    UfAM,
    UfAP,
    UfBA,
    UfCE,
    UfDF,
    UfES,
    UfGO,
    UfMA,
    UfMG,
    UfMS,
    UfMT,
    UfPA,
    UfPB,
    UfPE,
    UfPI,
    UfPR,
    UfRJ,
    UfRN,
    UfRO,
    UfRR,
    UfRS,
    UfSC,
    UfSE,
    UfSP,
    UfTO,
};

// The ordinal of a two-letter state code (exact, upper case), -1 for any other text.
int IndiceUF(const QString &uf);
// The two-letter code of a state.
QString SiglaUF(TPCASPUF uf);

class IPCASPDespesaResult {
public:
    virtual ~IPCASPDespesaResult() = default;
    virtual QString GetContaDebito() const = 0;
    virtual QString GetFiltroDebito() const = 0;
    virtual QString GetContaCredito() const = 0;
    virtual QString GetFiltroCredito() const = 0;
    virtual void SetContaDebito(const QString &value) = 0;
    virtual void SetContaCredito(const QString &value) = 0;
    virtual void SetFiltroDebito(const QString &value) = 0;
    virtual void SetFiltroCredito(const QString &value) = 0;
};

class IPCASPReceitaResult {
public:
    virtual ~IPCASPReceitaResult() = default;
    virtual QString GetCONTA_BALCO_PATRIM_V() const = 0;
    virtual QString GetCONTA_BALCO_PATRIM_C() const = 0;
    virtual QString GetFILTRO_BALCO_PATRIM_V() const = 0;
    virtual QString GetFILTRO_BALCO_PATRIM_C() const = 0;
    virtual void SetCONTA_BALCO_PATRIM_V(const QString &value) = 0;
    virtual void SetCONTA_BALCO_PATRIM_C(const QString &value) = 0;
    virtual void SetFILTRO_BALCO_PATRIM_V(const QString &value) = 0;
    virtual void SetFILTRO_BALCO_PATRIM_C(const QString &value) = 0;
};

// Where the engine reads: each operation runs one statement and answers its rows as a client
// dataset's data packet. Values travel as bound parameters beside the text; errors of the statement
// or of the connection reach the caller.
class IPCASPDataAccess {
public:
    virtual ~IPCASPDataAccess() = default;
    // On the PCASP reference database.
    virtual vesko::data::DataPacket ConsultaPCASP(const QString &SQL,
                                                  const vesko::data::TParams &Params = {}) = 0;
    // On the accounting database.
    virtual vesko::data::DataPacket ConsultaBanco(const QString &SQL,
                                                  const vesko::data::TParams &Params = {}) = 0;
};

// The spending categories that the source-of-funds filters offer; after the categories, "the ticked
// items of the list" and "fill the list". Values are bytes: any number may be passed.
enum TOpcaoEmenda : quint8 {
    oeCovid19,
    oeEmendaIndividual,
    oeEmendaBancada,
    oeMarcados,
    oePreencher,
};
enum TOpcaoAplicacao : quint8 {
    oaEnsinoProprios,
    oaEnsinoVinculado,
    oaFundebMagisterio,
    oaFundebOutros,
    oaCovid19,
    oaSaudeProprios,
    oaSaudeVinculado,
    oaRecursoNaoVinculado,
    oaMarcados,
    oaPreencher,
};
enum TCategoriaFonte : quint8 {
    cfCrecheProprios,
    cfPreEscolaProprios,
    cfFundamentalProprios,
    cfEnsinoVinculado,
    cfFundebProfCreche,
    cfFundebProfPreEscola,
    cfFundebProfFundamental,
    cfFundebOutrosCreche,
    cfFundebOutrosPreEscola,
    cfFundebOutrosFundamental,
    cfCovid19,
    cfSaudeProprios,
    cfSaudeVinculado,
    cfRecursoNaoVinculado,
    cfEmendaIndividual,
    cfEmendaBancada,
    cfMarcados,
    cfPreencher,
};

// "Any object" that the list operations receive: the form hands an adapter of its control (a check
// list, a combo box, a grid column's pick list) or a plain list; an object of a kind an operation
// does not know is left alone.
class PCASPLista {
public:
    virtual ~PCASPLista() = default;
};

// A check list: items with a caption and a tick.
class PCASPCheckList : public PCASPLista {
public:
    virtual void Clear() = 0;
    virtual void Add(const QString &caption) = 0;
    virtual int Count() const = 0;
    virtual bool Checked(int index) const = 0;
};

// A list of whole numbers (the category values of FiltroFonteCategoria).
class PCASPListaInteiros : public PCASPLista {
public:
    QList<int> valores;
};

// The controls the source-complement lists fill. A combo box with a caption and a value per item
// (the data-aware and the plain combo boxes of the forms that keep the code):
class PCASPListaValores : public PCASPLista {
public:
    virtual void Define(const QStringList &itens, const QStringList &valores) = 0;
};
// A combo box of captions alone:
class PCASPCombo : public PCASPLista {
public:
    virtual void Define(const QStringList &itens) = 0;
};
// A data grid, whose column of a field gets the captions as its pick list:
class PCASPGrade : public PCASPLista {
public:
    virtual int Colunas() const = 0;
    virtual QString NomeCampo(int coluna) const = 0;
    virtual void DefinePickList(int coluna, const QStringList &itens) = 0;
};
// A plain list of texts, which gets the codes:
class PCASPListaTextos : public PCASPLista {
public:
    QStringList textos;
};

// The caption a check list shows for a category of FiltroFonteCategoria; empty for the action values
// and any other number.
QString DescricaoCategoria(TCategoriaFonte Opcao);

// The engine's operations, in the order of its contract. The operations that build SQL fragments
// (ContaCorrente, CamposMSC, CamposMSCFonro, the source-of-funds filters and the source-complement
// lists) return text to be placed in a caller's statement; an invalid QVariant is "left as it was".
class IPCASP {
public:
    virtual ~IPCASP() = default;

    virtual int VersaoEventos() = 0;                                                         // 1
    virtual bool VersaoEventosMinima(int Versao) = 0;                                        // 2
    virtual std::shared_ptr<IPCASPDespesaResult> ZadivaDespesa(const QString &Natureza) = 0; // 3
    virtual std::shared_ptr<IPCASPReceitaResult> ZadivaReceita(const QString &Codre) = 0;    // 4
    virtual bool UtilizaPCASP() = 0;                                                         // 5
    virtual bool UtilizaPCASPEstado() = 0;                                                   // 6
    virtual bool UtilizaPlanoPadrao() = 0;                                                   // 7
    virtual QString UFReceita() = 0;                                                         // 8
    virtual QString UFDespesa() = 0;                                                         // 9
    virtual QString UFPlano() = 0;                                                           // 10
    virtual bool PCASP2018() = 0;                                                            // 11
    virtual int NiveisConta() = 0;                                                           // 12
    virtual QString MascaraConta() = 0;                                                      // 13
    virtual QString MascaraReceita() = 0;                                                    // 14
    virtual int TamanhoSubdesdobro(const QString &Uf) = 0;                                   // 15
    virtual QString ContrapartidaEvento(const QString &Conta) = 0;                           // 16
    // "A": QStringList of column names; "S", "G": QString.
    virtual QVariant ContaCorrente(int Tipo, const QString &TipoRetorno) = 0;  // 17
    virtual QVariant CamposMSC(int Tipo, const QString &TipoRetorno) = 0;      // 18
    virtual QVariant CamposMSCFonro(int Tipo, const QString &TipoRetorno) = 0; // 19
    // The file's bytes (QByteArray), or a null QVariant when there is no such file.
    virtual QVariant ArquivoAuxiliar(const QString &NomeArq) = 0;                                        // 20
    virtual QString FiltroRecursosLivres(const QString &Alias) = 0;                                      // 21
    virtual bool ExisteNaturezaMSC(const QString &Natureza, bool SomenteTipoA) = 0;                      // 22
    virtual QString FiltroNaturezaDespesa(const QString &Natureza, const QString &Detalhe) = 0;          // 23
    virtual QString FiltroFonteEmendas(const QString &Alias, TOpcaoEmenda Opcao, PCASPLista *Lista) = 0; // 24
    virtual QString FiltroFonteAplicacao(const QString &Alias, TOpcaoAplicacao Opcao,
                                         PCASPLista *Lista) = 0; // 25
    virtual QString FiltroFonteCategoria(const QString &AliasA, const QString &AliasB, TCategoriaFonte Opcao,
                                         PCASPLista *Lista) = 0;          // 26
    virtual bool PossuiMovimento(quint8 Mes, const QString &Empresa) = 0; // 27
    virtual bool ComplementosFonte(PCASPLista *Controle, const QString &Fonte, const QString &DespesaReceita,
                                   const QString &Funcao, const QString &NaturezaReceita,
                                   int TipoEntidade) = 0; // 28
    virtual bool ComplementosFonteGeral(PCASPLista *Controle, const QString &Fonte,
                                        int TipoEntidade) = 0;  // 29
    virtual vesko::data::DataPacket NaturezasMSC() = 0;         // 30
    virtual bool ElementoMaterial(const QString &Natureza) = 0; // 31
    virtual bool UtilizaPlanoUF2022() = 0;                      // 32
    // Makes pObj a copy of this engine (a new one when pObj is empty) with an empty nature cache.
    virtual void Assign(std::shared_ptr<IPCASP> &pObj) = 0; // 33
};
