/*
 * Describes the typed tables of the IN 52 items as data: fields, record, literal of an empty table
 * and flags. Small builders make one field each, membro() joins them into a member, and membros()
 * puts the members in a list. MembrosIN52() builds that list once, and both look-ups return
 * pointers into it. definicao() extracts what storage needs, the file and the fields without
 * titles or masks. Field names tie the parts together, so a name in a record must exist among the
 * same member's fields.
 */
#include "reports_in46_in52/in52/typed/MembrosIN52.h"

#include <QStringList>

namespace in52 {

namespace {

// Names are plain ASCII, so Latin-1 is enough for them, while titles carry accents and need
// fromUtf8: read as Latin-1, "Série" would show as "SÃ©rie". The empty last value is the entry
// mask, which mascarado fills where one is needed.
CampoMembro fixo(const char *nome, int tamanho, const char *titulo = "") {
    return {QString::fromLatin1(nome), TipoCampo::Texto, tamanho, QString::fromUtf8(titulo), {}};
}
CampoMembro variavel(const char *nome, int tamanho, const char *titulo = "") {
    return {QString::fromLatin1(nome), TipoCampo::TextoVariavel, tamanho, QString::fromUtf8(titulo), {}};
}
CampoMembro inteiro(const char *nome, const char *titulo = "") {
    return {QString::fromLatin1(nome), TipoCampo::Inteiro, 0, QString::fromUtf8(titulo), {}};
}
CampoMembro inteiroLongo(const char *nome, const char *titulo = "") {
    return {QString::fromLatin1(nome), TipoCampo::InteiroLongo, 0, QString::fromUtf8(titulo), {}};
}
CampoMembro valor(const char *nome, const char *titulo = "") {
    return {QString::fromLatin1(nome), TipoCampo::Real, 0, QString::fromUtf8(titulo), {}};
}
CampoMembro data(const char *nome, const char *titulo = "") {
    return {QString::fromLatin1(nome), TipoCampo::Data, 0, QString::fromUtf8(titulo), {}};
}
// Works on a copy of the field, so it can wrap any builder. The size must count the mask's own
// characters, since they are stored: "01/2020" takes the 7 of COMPETENCIA, and
// "0000000-00.0000.0.00.0000" the 25 of PROCESSO.
CampoMembro mascarado(CampoMembro campo, const char *mascara) {
    campo.mascara = QString::fromLatin1(mascara);
    return campo;
}

// "POVOADO N, DISTANCIA, ACESSO N": the record's fields in order, "N" marking the normalised ones.
QList<CampoRegistro> registro(const char *texto) {
    QList<CampoRegistro> out;
    // An empty text still yields one part, and so one field with an empty name, which campoDe()
    // would reject. Members without marks pass {} to membro() instead.
    for (const QString &parte : QString::fromLatin1(texto).split(u',')) {
        const QStringList p = parte.split(u' ', Qt::SkipEmptyParts);
        // value() gives an empty string past the end, so an unmarked field such as "UG" gets false
        // without an out-of-range read. The mark is exactly a capital N; another letter silently
        // leaves the field unnormalised.
        out.append({p.value(0), p.value(1) == u"N"});
    }
    return out;
}
// Every field in table order, none normalised.
QList<CampoRegistro> registroDaTabela(const QList<CampoMembro> &campos) {
    // CAM11, CAM18, CAM24, BO05 and D016 get their record this way, so a field added to one of
    // their tables also becomes a new column of its statement.
    QList<CampoRegistro> out;
    for (const CampoMembro &c : campos)
        out.append({c.nome, false});
    return out;
}

// Leaves the flags at their defaults; membros() sets them afterwards. The placeholder is not
// checked against the record, so adding a field means changing the fields, the record text (when
// there is one) and the literal together.
MembroIN52 membro(const char *codigo, const char *titulo, const char *arquivo, QList<CampoMembro> campos,
                  QList<CampoRegistro> reg, const char *placeholder) {
    MembroIN52 m;
    m.codigo = QString::fromLatin1(codigo);
    m.classe = QStringLiteral("TFrm") + m.codigo;
    m.titulo = QString::fromUtf8(titulo);
    m.arquivo = QString::fromLatin1(arquivo);
    m.campos = std::move(campos);
    // Reads m.campos because the parameter was moved from just before; this line must stay after
    // that assignment.
    m.registro = reg.isEmpty() ? registroDaTabela(m.campos) : std::move(reg);
    m.placeholder = QString::fromLatin1(placeholder);
    return m;
}

// The four yearly blocks of CAM11: the year before, the fiscal year, the next two.
QList<CampoMembro> camposCAM11() {
    // Titles follow the order of the two loops below, in four blocks of seven: indexes 0 to 6 are
    // year X-1, 7 to 13 year X, 14 to 20 year X+1 and 21 to 27 year X+2. A field added to the
    // block needs a new title in all four.
    static const char *const titulos[28] = {
        "Qtde Pessoal Efetivo Ano X - 1", "Valor pago pessoal Efetiro Ano X - 1",
        "Qtde pessoal comissionado ano X-1", "Valor pago pessoal comissionado ano X-1",
        "Qtde Pessoal temporário ano X-1", "Valor Pessoal temporário ano X-1",
        "Receita Corrente Líquida Ano X-1", "Quantidade Pessoal Efetiro ano X",
        "Valor pago pessoal efetivo ano X", "Quantidade pessoal comissionado ano X",
        "Valor pago pessoal comissionado ano X", "Quantidade pessoal temporario ano  X",
        "Valor pago pessoal temporario ano X", "Receita Corrente líquida ano X",
        "Quantidade pessoal efetivo ano X+1", "Valor Projetado pessoal efetivo ano X+1",
        "Qtde Estimada pessoal Comissionado ano X+1", "Valor projetado pessoal comissionado ano X+1",
        "Quantidade estimado pessoal temporario ano X+1", "Valor projetado pessoal temporario ano  X+1",
        "Receita corrente líquida projetada ano X+1", "Quantidade estimada pessoal efetivo X+2",
        "Valor projetado pessoal efetivo X+2", "Quantidade estimada pessoal comissionado ano X+2",
        "valor projetado pessoal comissionado ano X+2", "Quantidade Estimada pessoal Temporario ano X+2",
        "Valor projetado pessoal temporario ano X+2", "Receita Corrente Líquida projetada ano X+2",
    };
    static const char *const bloco[7] = {"QUANTIDADEEFETIVO", "VALOREFETIVO", "QUANTIDADECOMISSIONADO",
                                         "VALORCOMISSIONADO", "QUANTIDADETEMPORARIO", "VALORTEMPORARIO", "RCL"};
    QList<CampoMembro> campos;
    // Runs across both loops without a reset. QUANTIDADECOMISSIONADO_1 is the third name of the
    // third block, so it takes index 2 * 7 + 2 = 16, "Qtde Estimada pessoal Comissionado ano X+1".
    int i = 0;
    for (const char *sufixo : {"_ANTES", "", "_1", "_2"})
        for (const char *nome : bloco) {
            const QString n = QString::fromLatin1(nome) + QString::fromLatin1(sufixo);
            // The kind comes from the name: QUANTIDADE fields are counts, the others, RCL
            // included, are amounts. This matches the group 0|0,00|0|0,00|0|0,00|0,00 that the
            // literal of CAM11 repeats for each of the four years.
            const bool quantidade = n.startsWith(u"QUANTIDADE");
            campos.append({n, quantidade ? TipoCampo::Inteiro : TipoCampo::Real, 0,
                           QString::fromUtf8(titulos[i++]), {}});
        }
    return campos;
}

// Seven fields listed here and seven added by the loop make 14, the number of names in the record
// text of CAM16 and of values in its literal.
QList<CampoMembro> camposCAM16() {
    QList<CampoMembro> c = {fixo("PROCESSO", 20, "Processo Adm."),   data("DATA", "Data Instauração"),
                            fixo("SITUACAO", 100, "Situação"),       data("FATO", "Fato"),
                            variavel("METODO", 50, "Método de Quantificação do dano"),
                            valor("VALOR", "Valor Histórico"),       fixo("CPF1", 20, "CPF/CNPJ do Responsável")};
    // The title's number runs one behind the field's, because CPF1 is the main responsible party:
    // CPF2 is titled "CPF/CNPJ 1º Coresponsável" and CPF8 "CPF/CNPJ 7º Coresponsável".
    for (int i = 2; i <= 8; ++i)
        c.append({QStringLiteral("CPF%1").arg(i), TipoCampo::Texto, 20,
                  QStringLiteral("CPF/CNPJ %1º Coresponsável").arg(i - 1), {}});
    return c;
}

QList<MembroIN52> membros() {
    // Each record text below names its table's fields in table order, so what it adds is the N
    // marks. A misspelt name there still compiles; it surfaces when the statement is written, as
    // the error campoDe() throws.
    QList<MembroIN52> l;
    auto tce = [](MembroIN52 m) {
        m.captionTCE = true;
        return m;
    };
    // DISTANCIA is an integer with the N mark, so its digits also pass through CampoNormalizado.
    // The fields have no titles, which leaves the grid showing their names.
    l << tce(membro("CAM04", "   Povoados do Município", "CAM04.XML",
                    {fixo("POVOADO", 256), inteiro("DISTANCIA"), fixo("ACESSO", 256)},
                    registro("POVOADO N, DISTANCIA N, ACESSO N"), "0|0|0"));
    l << tce(membro("CAM05", "  Veículos Utilizados Pelo Município", "CAM05.XML",
                    {inteiro("UG", "Unid. Orçamentária."), fixo("FINALIDADE", 500, "Finalidade"),
                     fixo("CNPJ", 20, "CPF/CNPJ Prop."), fixo("NOME", 200, "Nome Prop."),
                     fixo("MODELO", 200, "Modelo"), fixo("PLACA", 7, "Placa"), inteiroLongo("RENAVAM", "Renavan")},
                    registro("UG, FINALIDADE N, CNPJ, NOME N, MODELO, PLACA, RENAVAM"), "0|0|0|0|0|0|0"));
    l << membro("CAM07", " EMPRÉSTIMOS CONTRATADOS POR ANTECIPAÇÃO DA RECEITA ORÇAMENTÁRIA", "VESKOARO.XML",
                {fixo("CNPJ", 20, "CPF/CNPJ Credor"), variavel("NOME", 200, "Nome Credor"),
                 data("DATA", "Dt. Vencimento"), valor("VALOR", "Valor contrato"),
                 valor("PARCELAS", "Parcelas Resgatadas")},
                registro("CNPJ, NOME N, DATA, VALOR, PARCELAS"), "0|0|02/01/2020|0,00|0,00");
    l << membro("CAM08", "UNIDADES DE ENSINO", "VESKOUE.XML",
                {fixo("NOME", 500, "Nome"), fixo("ENDERECO", 500, "Endereço"), inteiro("CRECHE", "Vagas em Creche"),
                 inteiro("PREESCOLA", "Vagas em Pré-Escola"), inteiro("FUNDAMENTAL", "Vagas em Fundamental"),
                 inteiro("MEDIO", "Vagas Ens. Medio"), inteiro("SALAS", "Salas de Aula"),
                 inteiro("LABORATORIOS", "Laboratórios"), inteiro("BIBLIOTECAS", "Bibliotecas"),
                 inteiro("QUADRAS", "Quadras Esportivas")},
                registro("NOME N, ENDERECO N, CRECHE, PREESCOLA, FUNDAMENTAL, MEDIO, SALAS, LABORATORIOS, "
                         "BIBLIOTECAS, QUADRAS"),
                "0|0|0|0|0|0|0|0|0|0");
    l << membro("CAM09", " SITUAÇÃO DE ALUNOS NA REDE PÚBLICA MUNICIPAL DE EDUCAÇÃO ", "VESKOALUNOS.XML",
                {fixo("NOME", 200, "Nome do Aluno"), fixo("GENERO", 1, "Gênero"), data("DATA", "Nascimento"),
                 fixo("NOMEUE", 200, "Nome Un. de  Ensino"), inteiro("SERIE", "Série"),
                 inteiro("SITUACAO", "Situação")},
                registro("NOME N, GENERO N, DATA, NOMEUE N, SERIE N, SITUACAO N"), "0|0|02/01/2020|0|0|0");
    {
        MembroIN52 m = membro("CAM10", " ESTABELECIMENTOS DE SAÚDE", "VESKOESTABELECIMENTOSSAUDE.XML",
                              {fixo("TIPO", 100, "Tipo"), fixo("NOME", 100, "Nome"), fixo("ENDERECO", 500, "Endereço"),
                               inteiro("MEDICOS", "Qtde de Médicos"), inteiro("ENFERMEIROS", "Qtde de Enfermeiros"),
                               inteiro("OUTROS", "Qtde de outros Cargos"),
                               fixo("SERVICOS", 500, "Serviços disponíveis"),
                               inteiro("ATENDIMENTOS", "Atendimentos Realizados")},
                              registro("TIPO N, NOME N, ENDERECO N, MEDICOS, ENFERMEIROS, OUTROS, SERVICOS N, "
                                       "ATENDIMENTOS"),
                              "0|0|0|0|0|0|0|0");
        // texto() then removes each CR LF pair without putting a space in its place: "A", CR LF,
        // "B" becomes "AB". A lone LF is not touched by that step.
        m.retiraQuebras = true;
        l << m;
    }
    l << membro("CAM11", " EVOLUÇÃO DA RECEITA CORRENTE LÍQUIDA EM RELAÇÃO À DESPESA TOTAL COM PESSOAL ",
                "VESKORCLDTP.XML", camposCAM11(), {},
                "0|0,00|0|0,00|0|0,00|0,00|0|0,00|0|0,00|0|0,00|0,00|0|0,00|0|0,00|0|0,00|0,00|0|0,00|0|0,00|0|"
                "0,00|0,00");
    l << membro("CAM13", " BENEFICIÁRIOS E PENSIONISTAS", "VESKOPENSIONISTAS.XML",
                {fixo("NOME", 100, "Nome do Credor"), fixo("CPF", 30), data("DATA", "Data da Insc. do Segurado"),
                 fixo("TIPO", 20, "Tipo de Benefício"), data("CONCESSAO", "Concessão de Benefícios"),
                 valor("PROVENTOS", "Proventos")},
                registro("NOME N, CPF, DATA, TIPO N, CONCESSAO, PROVENTOS"), "0|0|02/01/2020|0|02/01/2020|0");
    l << membro("CAM14", " GASTOS COM PUBLICIDADE", "VESKOPUBLICIDADE.XML",
                {fixo("NOME", 200, "Nome do contratado"), fixo("CPF", 20, "CPF/CNPJ do Cont."),
                 fixo("CONTRATANTE", 200, "Contratante"), fixo("CNPJ", 20, "CNPJ DO do Contratante"),
                 data("DATA", "Data Contrat."), valor("VALOR", "Valor"), valor("PAGO", "Valor Pago")},
                registro("NOME N, CPF, CONTRATANTE N, CNPJ, DATA, VALOR, PAGO"), "0|0|0|0|02/01/2020|0,00|0,00");
    l << membro("CAM15", " REQUISIÇÕES DE PAGAMENTO DO PODER JUDICIÁRIO", "VESKOPAGJUDICIARIO.XML",
                {fixo("OFICIO", 20, "Ofício"), fixo("NATUREZA", 20, "Natureza"), fixo("CPF", 20, "CPF/CNPJ do Credor"),
                 valor("VALOR", "Valor Inscrito"), valor("PAGO", "Valor Pago")},
                registro("OFICIO, NATUREZA N, CPF, VALOR, PAGO"), "0|0|0|0,00|0,00");
    l << membro("CAM16", " TOMADAS DE ZADIVA ESPECIAIS INSTAURADAS", "VESKOTOMADAS.XML", camposCAM16(),
                registro("PROCESSO, DATA, SITUACAO N, FATO, METODO N, VALOR, CPF1, CPF2, CPF3, CPF4, CPF5, CPF6, "
                         "CPF7, CPF8"),
                "0|02/01/2020|0|02/01/2020|0|0,00|0|0|0|0|0|0|0|0");
    // PROCESSO has no N, so the hyphen and dots its mask stores do not go through
    // CampoNormalizado; the free text of OBJETO does.
    l << tce(membro("CAM17", " DEMANDAS JUDICIAIS DE  RELEVÂNCIA FINANCEIRA", "VESKODEMANDASJUDICIAIS.XML",
                    {mascarado(fixo("PROCESSO", 25, "Processo"), "9999999-99.9999.9.99.9999;1;_"),
                     data("DATA", "Data da Propositura da ação"), fixo("CPF", 20, "CPF/CNPJ do Credor"),
                     fixo("OBJETO", 4000, "Objeto da Demanda"), data("DTPAGAMENTO", "Data Pagamento"),
                     valor("VALOR", "Valor Estimado de Desembolso")},
                    registro("PROCESSO, DATA, CPF, OBJETO N, DTPAGAMENTO, VALOR"),
                    "0000000-00.0000.0.00.0000|02/01/2020|0|0|02/01/2020|0,00"));
    l << tce(membro("CAM18", " CONTROLE DA DÍVIDA ATIVA DO MUNICÍPIO", "VESKODIVIDAATIVA.XML",
                    {valor("CREDITOS", "Créditos Inscritos na dívida ativa do município"),
                     valor("PROVISAO", "Provisão para perdas da dívida ativa do município")},
                    {}, "0,00|0,00"));
    l << tce(membro("CAM19", " DEVEDORES DA DAM", "VESKODEVEDORES.XML",
                    {fixo("CPF", 20, "CPF/CNPJ do Devedor"), fixo("TIPO", 20, "Tipo"), valor("PRINCIPAL", "Principal"),
                     valor("MULTA", "Multa"), valor("JUROS", "Juros")},
                    registro("CPF, TIPO N, PRINCIPAL, MULTA, JUROS"), "0|0|0,00|0,00|0,00"));
    l << tce(membro("CAM20", " DÉBITOS IMPUTADOS PELO TCE/MA", "VESKODEBITOS.XML",
                    {fixo("DELIBERACAO", 20, "Deliberação"), valor("DEBITO", "Valor do Débito"),
                     fixo("CPF", 20, "CPF/CNPJ do Devedor"), fixo("PROVIDENCIAS", 4000, "Providências adotadas"),
                     valor("VALOR", "Valor ressarcido ao erário"), data("DATA", "Data do Ressarcimento")},
                    registro("DELIBERACAO N, DEBITO, CPF, PROVIDENCIAS N, VALOR, DATA"), "0|0,00|0|0|0,00|02/01/2020"));

    // A mode other than Nao makes definicao() take the file name from ArquivoPorEntidade, not from
    // the arquivo given to membro(). CAM22 and CAM23 also make temImportacao() true, so the mode
    // must match the member's code.
    auto porEntidade = [](MembroIN52 m, PorEntidade modo) {
        m.porEntidade = modo;
        return m;
    };
    l << porEntidade(membro("CAM21", "RECOMENDAÇÕES E DETERMINAÇÕES DO TCE/MA", "CAM21.XML",
                            {fixo("DELIBERACAO", 20, "Deliberação"), inteiro("EXERCICIO", "Exercício"),
                             fixo("RECOMENDACAO", 4000, "Recomendação"), fixo("SITUACAO", 20, "Situação"),
                             fixo("PROVIDENCIAS", 4000, "Providências adotadas"),
                             fixo("JUSTIFICATIVAS", 4000, "Justificativas")},
                            registro("DELIBERACAO N, EXERCICIO, RECOMENDACAO N, SITUACAO, PROVIDENCIAS N, "
                                     "JUSTIFICATIVAS N"),
                            "0|0|0|0|0|0"),
                     PorEntidade::CAM21);
    l << porEntidade(membro("CAM22", " INVENTÁRIO ANUAL DOS BENS MÓVEIS E IMÓVEIS", "CAM22.XML",
                            {fixo("IDENTIFICACAO", 500, "Identificação"), fixo("CARACTERISTICA", 4000, "Característica"),
                             fixo("DESTINACAO", 4000, "Destinação de Uso"), valor("VALOR", "Valor Histórico"),
                             fixo("SITUACAO", 50, "Situação"), data("AQUISICAO", "Aquisição")},
                            registro("IDENTIFICACAO, CARACTERISTICA N, DESTINACAO N, VALOR, SITUACAO N, AQUISICAO"),
                            "0|0|0|0,00|0|02/01/2020"),
                     PorEntidade::CAM22);
    l << porEntidade(membro("CAM23", "INVENTÁRIO ANUAL DOS BENS DE CONSUMO", "CAM23.XML",
                            {fixo("IDENTIFICACAO", 500, "Identificação"), inteiro("QUANTIDADE", "Quantidade"),
                             valor("VALOR", "Valor"), fixo("SETOR", 100, "Setor")},
                            registro("IDENTIFICACAO, QUANTIDADE, VALOR, SETOR N"), "0|0|0,00|0"),
                     PorEntidade::CAM23);
    // COMPETENCIA is month and year held as text, not as a date, so it follows the text path of
    // the record. With {} as the record, no field is normalised, FOLHA and DOC included.
    l << porEntidade(membro("CAM24", " CONTRIBUIÇÕES PREVIDENCIÁRIAS SOBRE A FOLHA DE PAGAMENTO DE PESSOAL ",
                            "CAM24.XML",
                            {mascarado(fixo("COMPETENCIA", 7, "Competência"), "99/9999;1;_"),
                             inteiro("UG", "Unidade Orçamentária"), fixo("FOLHA", 50, "Folha de Pagamento"),
                             valor("EMPREGADOS", "Cota_Parte empregados"), valor("EMPREGADOR", "Cota_Parte Empregador"),
                             fixo("PREV", 4, "Regime de Previdência"), fixo("DOC", 50, "Documento")},
                            {}, "01/2020|0|0|0,00|0,00|0|0"),
                     PorEntidade::CAM24);
    l << porEntidade(membro("BO05", " BALANÇO ORÇAMENTÁRIO: DADOS NÃO CODIFICADOS", "BO05.XML",
                            {valor("ARRECADADOS", "Recursos Arrecadados em exercícios anteriores"),
                             valor("SUPERAVIT", "Superávit Financeiro Exercícios Anteriores"),
                             valor("ADICIONAIS", "Reabertura de créditos adicionais exercícios anterioreres"),
                             valor("RPPS", "Reserva do RPPS")},
                            {}, "0,00|0,00|0,00|0,00"),
                     PorEntidade::BO05);
    {
        MembroIN52 m = membro("D016", " DEMONSTRAÇÃO DA DÍVIDA FUNDADA INTERNA", "VESKODIVIDAFUNDADA_52.XML",
                              {fixo("TITULO", 400, "Titulo"), fixo("NUMEROLEI", 20, "Número da Lei"),
                               data("DATALEI", "Data da Lei"), inteiro("QUANTIDADE", "Quantidade"),
                               valor("VALOREMISSAO", "Valor da Emissão"),
                               valor("SALDOANTERIOR", "Saldo anterior em circulação"),
                               valor("EXEREMISSAO", "Movimento no exercício: Emissão"),
                               valor("EXERRESGATE", "Movimento no exercício: Resgate"),
                               inteiro("EXERQUANTIDADE", "Saldo para o exercício seguinte: Quantidade"),
                               valor("EXERVALOR", "Saldo para o exercício seguinte")},
                              {}, "0|0|02/01/2017|0|0,00|0,00|0,00|0,00|0|0,00");
        // membro() leaves this flag false, and no other member in the list sets it.
        m.salvaAntes = true;
        l << m;
    }
    return l;
}

} // namespace

// The entity code matters only for members kept per entity; CAM04 gives CAM04.XML whatever is
// passed, with sizes 256, 0 and 256 for its three fields. The fields are the same for every
// entity, so those tables differ only by file.
DefinicaoTabela MembroIN52::definicao(const QString &codigoEntidade) const {
    DefinicaoTabela d;
    d.arquivo = porEntidade == PorEntidade::Nao ? arquivo : ArquivoPorEntidade(codigo, codigoEntidade);
    for (const CampoMembro &c : campos)
        d.campos.append({c.nome, c.tipo, c.tamanho});
    return d;
}

const QList<MembroIN52> &MembrosIN52() {
    // Built on the first call; C++ runs this initialisation once even when calls overlap. Nothing
    // here changes the list afterwards, so pointers to its members stay valid while the program
    // runs.
    static const QList<MembroIN52> lista = membros();
    return lista;
}

// The match is exact and case-sensitive: "CAM04" is found, "cam04" gives nullptr, so callers must
// test the result. The pointer belongs to the shared list and must not be deleted.
const MembroIN52 *MembroDoCodigo(const QString &codigo) {
    for (const MembroIN52 &m : MembrosIN52())
        if (m.codigo == codigo)
            return &m;
    return nullptr;
}

// Needs the full class name: "TFrmD016" finds D016, while "D016" alone gives nullptr.
const MembroIN52 *MembroDaClasse(const QString &classe) {
    for (const MembroIN52 &m : MembrosIN52())
        if (m.classe == classe)
            return &m;
    return nullptr;
}

} // namespace in52
