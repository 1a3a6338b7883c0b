/*
 * Describes the reports whose rows are typed in by the user, as data rather than as one class per
 * report. Small helpers turn literals into fields, grid columns and report columns, and three
 * larger ones fill the parts that similar reports share. monta puts the descriptions together in
 * one list, which MembrosDigitados builds on first use and keeps. Callers find an entry by its
 * class name and get the report's identity from relatorio(). Within a description the table fields
 * must be set before the grid, since the grid is derived from them.
 */
#include "reports_in09/typed/MembrosDigitados.h"

namespace {

using T = TipoCampo;

// Text fields carry 256 as a third value; the other kinds leave that value at its default.
CampoDigitado texto(const char *nome) {
    return {QString::fromUtf8(nome), T::Texto, 256};
}
CampoDigitado inteiro(const char *nome) {
    return {QString::fromUtf8(nome), T::Inteiro};
}
CampoDigitado real(const char *nome) {
    return {QString::fromUtf8(nome), T::Real};
}
// Used for due dates, the DATAV field of DMT 22 and DMT 23.
CampoDigitado data(const char *nome) {
    return {QString::fromUtf8(nome), T::Data};
}

// The grid's columns: every field but the hidden ones, titled by `titulos` where given ("CAMPO=Título").
QList<vesko::ui::GridColumn> grade(const QList<CampoDigitado> &campos, const QStringList &titulos,
                                   const QStringList &ocultos = {}) {
    QList<vesko::ui::GridColumn> out;
    for (const CampoDigitado &c : campos) {
        // A hidden field is left out of the grid only; it stays in the table's field list.
        if (ocultos.contains(c.nome))
            continue;
        vesko::ui::GridColumn g;
        g.field = c.nome;
        g.title = c.nome;
        // The entry is split at its first equals sign, so a title may contain further ones:
        // "DATAV=DATA VENC." gives DATAV the title "DATA VENC.". The field name must match
        // exactly, including case. An entry for an unknown field has no effect, and a field with
        // no entry keeps its own name as title.
        for (const QString &t : titulos)
            if (t.section(u'=', 0, 0) == c.nome)
                g.title = t.section(u'=', 1);
        // Text columns get 160 and the other kinds 100, whatever the length of the title.
        g.width = c.tipo == T::Texto ? 160 : 100;
        out << g;
    }
    return out;
}

// Only title and field are required; format and group default to empty and the weight to 1.
// Neighbouring columns that belong under one heading repeat the same group text, such as
// "Licitação" on both Nº and Modalidade. A line break in the title splits the heading.
ColunaDigitada col(const char *titulo, const char *campo, const char *formato = "", const char *grupo = "",
                   double peso = 1) {
    return {QString::fromUtf8(titulo), QString::fromUtf8(campo), QString::fromUtf8(formato),
            QString::fromUtf8(grupo), peso};
}

// Works on a copy and returns it, so it can wrap a col() call inside a column list. It marks the
// creditor columns of DMT 22 and 23 and the institution column of DMT 20.
ColunaDigitada nome(ColunaDigitada c) {
    c.nome = true;
    return c;
}

// Decodes the literals as UTF-8, so accented titles come out right only while this source is saved
// in that encoding.
QStringList textos(std::initializer_list<const char *> l) {
    QStringList out;
    for (const char *s : l)
        out << QString::fromUtf8(s);
    return out;
}

// All eight parameters have the same type, so two swapped arguments still compile; keep to the
// order class, panel, table file, template, title, number, PDF, sigla. Fields, grid and columns
// are left for the caller to fill.
MembroDigitado membro(const char *classe, const char *painel, const char *arquivo, const char *modelo,
                      const char *titulo, const char *numero, const char *pdf, const char *sigla) {
    MembroDigitado m;
    m.classe = QString::fromUtf8(classe);
    m.painel = QString::fromUtf8(painel);
    m.tabela.arquivo = QString::fromUtf8(arquivo);
    m.modelo = QString::fromUtf8(modelo);
    m.titulo = QString::fromUtf8(titulo);
    m.numero = QString::fromUtf8(numero);
    m.pdf = QString::fromUtf8(pdf);
    m.sigla = QString::fromUtf8(sigla);
    return m;
}

// Shared by DMT 11 and DMT 12, which have the same table and columns. They differ in the row rule
// and in whether the grid shows readable titles or the bare field names.
void contribuicoes(MembroDigitado &m, RegraLinhas regra, bool titulos) {
    m.tabela.campos = {inteiro("ORDEM"), texto("MES"),       real("TOTAL"),
                       real("DEVIDA"),   real("RECOLHIDA"), real("COMPROVANTE")};
    // ORDEM keeps the months in sequence. It is part of the table but hidden from the grid below
    // and absent from the printed columns, so the user never sees it.
    m.tabela.campoOrdem = QStringLiteral("ORDEM");
    m.tabela.sementes = SementesMensais();
    m.tabela.regra = regra;
    // With `titulos` false the title list is empty and grade falls back to the field names, so DMT
    // 12 shows MES, TOTAL, DEVIDA and so on.
    m.grade = grade(m.tabela.campos,
                    titulos ? textos({"MES=Mês", "TOTAL=Folha de Pagamento (Total)", "DEVIDA=Contribuição Devida",
                                      "RECOLHIDA=Contribuição Recolhida",
                                      "COMPROVANTE=Identificação (nº, esepecie, etc.)"})
                            : QStringList{},
                    {QStringLiteral("ORDEM")});
    // The part after the semicolon applies to negative amounts and puts the minus sign after the
    // currency sign's place in the pattern, as written there.
    const char *f = "$#,0.00;-$#,0.00";
    m.colunas = {col("MÊS", "MES", "", "", 1.2),
                 col("FOLHA DE PAGAMENTO\nTOTAL (R$)", "TOTAL", f),
                 col("CONTRIBUIÇÃO\nDEVIDA R$", "DEVIDA", f),
                 col("CONTRIBUIÇÃO\nRECOLHIDA", "RECOLHIDA", f),
                 col("IDENTIFICAÇÃO DO\nCOMPROVANTE\n(nº, espécie, etc.)", "COMPROVANTE", f)};
}

// Shared by the works on schools (DMT 15) and on health units (DMT 19), with `primeiro` as the
// heading of the first column. It sets neither grid nor notes, because their wording differs; the
// caller adds them after this call, when the fields grade reads are in place.
void obras(MembroDigitado &m, const char *primeiro) {
    m.tabela.campos = {texto("NOME"),     texto("ENDERECO"), texto("SERVICO"), inteiro("EXECUACAO"),
                       inteiro("LICN"), inteiro("LICMOD"),   real("VALOR")};
    // The asterisks in these headings refer to the notes each caller supplies, so headings and
    // notes have to be changed together.
    m.colunas = {col(primeiro, "NOME", "", "", 2),
                 col("Endereço", "ENDERECO", "", "", 2),
                 col("Serviço\nRealizado **", "SERVICO", "", "", 1.5),
                 col("Forma de\nExecução **", "EXECUACAO"),
                 col("Nº", "LICN", "", "Licitação", 0.7),
                 col("Modalidade", "LICMOD", "", "Licitação"),
                 col("Valor", "VALOR", "#,0.00;-#,0.00")};
    m.paisagem = true;
}

// Shared by the four vehicle reports: owned and rented, for education and for health. `caixas`
// selects the header boxes and `proprietario` adds the owner's column for the rented ones.
void veiculos(MembroDigitado &m, CaixasCabecalho caixas, bool proprietario) {
    m.tabela.campos = {texto("MODELO"),   texto("PLACA"),   texto("RENAVAN"), texto("ATIVIDADE"),
                       texto("PERCURSO"), texto("LOTACAO"), texto("TIPO")};
    // Only the fuel field gets a title of its own; the other grid columns show their field names.
    m.grade = grade(m.tabela.campos, textos({"TIPO=TIPO DE COMBUSTÍVEL"}));
    // The weights add up to 7.3, or 8.8 once the owner's column with its 1.5 is appended. The
    // three identification columns must stay next to each other, as must the two of use, because
    // they share a group heading.
    m.colunas = {col("Modelo", "MODELO", "", "Identificação"),  col("Placa", "PLACA", "", "Identificação", 0.7),
                 col("Renavam", "RENAVAN", "", "Identificação"), col("Atividade", "ATIVIDADE", "", "Uso", 1.3),
                 col("Percurso", "PERCURSO", "", "Uso", 1.3),   col("Lotação", "LOTACAO"),
                 col("Tipo de\nCombustível", "TIPO")};
    // The owner's heading stands on the report of the rented vehicles; the table has no owner field.
    if (proprietario)
        m.colunas << col("Proprietário\n(Nome e CPF)", "", "", "", 1.5);
    m.caixas = caixas;
    m.paisagem = true;
}

// Each block builds one entry and appends a copy, so whatever is set after `l << m` would not
// reach the list. The order of the blocks is the order of the list. The braces let every entry
// reuse the name `m`.
QList<MembroDigitado> monta() {
    QList<MembroDigitado> l;
    {
        auto m = membro("TFDMT11", "DMT 11 - Contribuições Previdenciárias - Parte Patronal",
                        "VESKOCONTPREPATRONAL.XML", "T11.RTM", "Contribuição Previdenciária - Parte Patronal",
                        "Demonstrativo Nº 11", "VESKO_ANX11_ANUAL.PDF", "ANX11");
        // DMT 11 takes the Fixas rule and readable grid titles; DMT 12 below takes FixasSemNovas
        // and the field names.
        contribuicoes(m, RegraLinhas::Fixas, true);
        l << m;
    }
    {
        auto m = membro("TFDMT12", "DMT 12 - Contribuição Previdenciária - Retenção em Folha",
                        "VESKOCONTPREFOLHA.XML", "T12.RTM", "Contribuição Previdenciária - Retenção em Folha",
                        "Demonstrativo Nº 12", "VESKO_ANX12_ANUAL.PDF", "ANX12");
        contribuicoes(m, RegraLinhas::FixasSemNovas, false);
        l << m;
    }
    {
        auto m = membro("TFDMT13", "DMT 13 - Relação dos Povoados Existentes no Município", "VESKOPOVOADOS.XML",
                        "T13.RTM", "Relação dos Povoados Existentes no Município", "Demonstrativo Nº 13",
                        "VESKO_ANX13_ANUAL.PDF", "ANX13");
        m.tabela.campos = {texto("POVOADO"), inteiro("DISTANCIA"), texto("ACESSO"), texto("ESTRUTURA")};
        // The empty title list leaves the grid with POVOADO, DISTANCIA, ACESSO and ESTRUTURA as
        // headings; the readable ones belong to the printed columns.
        m.grade = grade(m.tabela.campos, {});
        m.colunas = {col("Povoado", "POVOADO", "", "", 1.5), col("Distância\nSede (KM)", "DISTANCIA", "", "", 0.8),
                     col("Forma de Acesso *", "ACESSO", "", "", 1.3),
                     col("Estrutura do Povoado **", "ESTRUTURA", "", "", 1.5)};
        l << m;
    }
    {
        auto m = membro("TFDMT14",
                        "DMT 14 - Demonstrativo das Escolas por Nível de Ensino Existentes no Início do Mandato",
                        "VESKODEMESCOLAS.XML", "T14.RTM",
                        "Demonstrativo das Escolas por Nível de Ensino Existentes no Início do Mandato",
                        "Demonstrativo Nº 14", "VESKO_ANX14_ANUAL.PDF", "ANX14");
        m.tabela.campos = {texto("NIVEL"),    texto("NOME"),    texto("ENDERECO"), inteiro("DISTANCIA"),
                           inteiro("VAGAS"), inteiro("ALUNOS"), texto("ESTRUTURA")};
        m.grade = grade(m.tabela.campos, textos({"DISTANCIA=DISTANCIA *", "ESTRUTURA=ESTRUTURA **"}));
        // The level of education is typed in the grid like any other field, but on the report it
        // groups the schools, so it is missing from the printed columns.
        m.grupoPor = QStringLiteral("NIVEL");
        m.colunas = {col("Nome", "NOME", "", "", 2),           col("Endereço", "ENDERECO", "", "", 2),
                     col("Distância *", "DISTANCIA", "", "", 0.8), col("Qtd. Vagas", "VAGAS", "", "", 0.8),
                     col("Nº de Alunos", "ALUNOS", "", "", 0.8), col("Estrutura Física **", "ESTRUTURA", "", "", 2)};
        // The single asterisk belongs to the distance column and the double one to the physical
        // structure, in the grid titles as well as in the printed headings.
        m.notas = textos({"* Esta coluna deve ser preenchida com a distância (em KM) da Unidade Escolar para a Sede "
                          "do Município, caso a escola esteja localizada na Zona Rural.",
                          "** Deve ser incoemado o Número de salas de aula, biblioteca, banheiros, etc."});
        m.paisagem = true;
        l << m;
    }
    {
        auto m = membro("TFDMT15", "DMT 15 - Demonstrativo das Escolas Construídas ou Reformadas no Exercício",
                        "VESKORFMESCOLAS.XML", "T15.RTM",
                        "Demonstrativo das Escolas Construídas ou Reformadas no Exercício", "Demonstrativo Nº 15",
                        "VESKO_ANX15_ANUAL.PDF", "ANX15");
        obras(m, "Nome da Escola");
        // Comes after obras, which has just set the fields. NOME and VALOR have no entry here and
        // keep their field names.
        m.grade = grade(m.tabela.campos, textos({"ENDERECO=ENDEREÇO", "SERVICO=SERVIÇO REALIZADO *",
                                                 "EXECUACAO=FORMA DE EXECUÇÃO", "LICN=Nº LICITAÇÃO",
                                                 "LICMOD=MODALIDADE LICITAÇÃO"}));
        m.notas = textos({"* A identificação do serviço realizado deve evidenciar se construção ou reforma",
                          "** Deve ser incoemado se execução direta ou por empreitada"});
        l << m;
    }
    {
        auto m = membro("TFDMT16", "DMT 16 - Demonstrativo do Número de Alunos Matriculados por Nível de Ensino",
                        "VESKODAMATRICULAS.XML", "T16.RTM",
                        "Demonstrativo do Número de Alunos Matriculados por Nível de Ensino", "Demonstrativo Nº 16",
                        "VESKO_ANX16_ANUAL.PDF", "ANX16");
        m.tabela.campos = {texto("NIVEL"), inteiro("CIDESC"), inteiro("AMATRIC"), inteiro("ASALA"),
                           inteiro("EVASAO")};
        m.grade = grade(m.tabela.campos,
                        textos({"NIVEL=NIVEL DE ENSINO", "CIDESC=Nº CRIANÇAS IDADE ESCOLAR",
                                "AMATRIC=Nº ALUNOS MATRIC.", "ASALA=Nº ALUNOS EFE. EM SALA",
                                "EVASAO=EVASAO ESCOLAR Nº"}));
        // The report's own title in capitals, set as a separate text, so a change to the title has
        // to be made here too.
        m.linhaAcima = QStringLiteral("DEMONSTRATIVO DO NÚMERO DE ALUNOS MATRICULADOS POR NÍVEL DE ENSINO");
        m.colunas = {col("Nível de Ensino", "NIVEL", "", "", 1.6), col("Nº de Crianças\nem Idade Escolar", "CIDESC"),
                     col("Nº de Alunos\nMatriculados", "AMATRIC"),
                     col("Nº de Alunos\nEfetivamente\nem Sala de Aula", "ASALA"),
                     col("Evasão\nEscolar\n(em Nº)", "EVASAO")};
        l << m;
    }
    {
        auto m = membro("TFDMT17_2", "DMT 17 (2) - Demonstrativo dos Veículos Próprios Vinculados À Educação",
                        "VESKOCONTVEIPROPEDU2.XML", "T17_2.RTM",
                        "Demonstrativo dos Veículos Próprios Vinculados à Educação", "Demonstrativo Nº 17",
                        "VESKO_ANX17_ANUAL.PDF", "ANX17");
        // The education reports use the UnidadeEnsino boxes, while the health reports DMT 21 and
        // 21 A use Unidade.
        veiculos(m, CaixasCabecalho::UnidadeEnsino, false);
        l << m;
    }
    {
        // The sigla ends in a small "a" while template and PDF names use a capital.
        // tituloPublicacao copies the sigla's tail as it stands, giving "Anx17a".
        auto m = membro("TFDMT17A_2", "DMT 17 A (2) - Demonstrativo dos Veículos Locados Vinculados À Educação",
                        "VESKOCONTVEILOCEDU2.XML", "T17A_2.RTM",
                        "Demonstrativo dos Veículos Locados Vinculados à Educação", "Demonstrativo Nº 17 A",
                        "VESKO_ANX17A_ANUAL.PDF", "ANX17a");
        veiculos(m, CaixasCabecalho::UnidadeEnsino, true);
        l << m;
    }
    {
        auto m = membro("TFDMT18", "DMT 18 - Relação das Unidades de Atendimento à Saúde até o Exercício",
                        "VESKORUASAUDE.XML", "T18.RTM",
                        "Relação das Unidades de Atendimento à Saúde até o Exercício", "Demonstrativo Nº 18",
                        "VESKO_ANX18_ANUAL.PDF", "ANX18");
        // All six fields are text, the capacity included, so descriptions can be typed instead of
        // plain numbers.
        m.tabela.campos = {texto("UNIDADE"),  texto("ENDERECO"), texto("ESTRUTURA"),
                           texto("SERVICOS"), texto("LOCALIS"),  texto("CAPACIDADE")};
        m.grade = grade(m.tabela.campos, {});
        m.colunas = {col("Unidade *", "UNIDADE"),       col("Endereço", "ENDERECO"),
                     col("Estrutura\nFísica **", "ESTRUTURA"), col("Serviços", "SERVICOS"),
                     col("Locais Abrangidos\npelo Atendimento", "LOCALIS"),
                     col("Capacidade de \nAtendimento ***", "CAPACIDADE")};
        m.notas = textos({"* Especificar se posto de saúde ou hospital e sua denominação",
                          "** Informar nº de acomadações, com nº de leitos, consultórios, etc.",
                          "*** Informar a capacidade de atendimento por especialidade e serviços, etc."});
        m.paisagem = true;
        l << m;
    }
    {
        auto m = membro("TFDMT19",
                        "DMT 19 - Demonstrativo de Hospitais e Postos de Saúde Construídas ou Reformadas no Exercício",
                        "VESKORFMHOSPITAIS.XML", "T19.RTM",
                        "Demonstrativo de Hospitais e Postos de Saúde Construídos ou Reformados no Exercício",
                        "Demonstrativo Nº 19", "VESKO_ANX19_ANUAL.PDF", "ANX19");
        obras(m, "Nome do Hospital/Posto de Saúde");
        // Unlike DMT 15, every field from obras gets a title here, so no bare field name shows in
        // the grid.
        m.grade = grade(m.tabela.campos,
                        textos({"NOME=Nome Hospital/Posto de Saúde", "ENDERECO=Endereço",
                                "SERVICO=Serviço Realizado *", "EXECUACAO=Forma de Execução **",
                                "LICN=Nº Licitação ", "LICMOD=Modalidade Licitação", "VALOR=Valor"}));
        m.notas = textos({"* A identificação do serviço realizado deve evidenciar se construção ou reforma",
                          "** Deve ser informado se execução direta ou por empreitada"});
        l << m;
    }
    {
        auto m = membro("TFDMT20", "DMT 20 - Demonstrativos de Contratos e Convênios com Instituíções Privadas",
                        "VESKOCONTRATOS.XML", "T20.RTM",
                        "Demonstrativo de Contratos e Convênios com Instituições Privadas", "Demonstrativo Nº 20",
                        "VESKO_ANX20_ANUAL.PDF", "ANX20");
        // Does not use obras although several field names are the same: here LICN and LICMOD are
        // text, there they are integers, and the contract and NEMPG fields are added.
        m.tabela.campos = {texto("CONTRATO"), texto("LICN"),     texto("LICMOD"),  inteiro("NEMPG"),
                           texto("NOME"),     texto("ENDERECO"), texto("SERVICO"), real("VALOR")};
        m.grade = grade(m.tabela.campos,
                        textos({"CONTRATO=Contrato Nº", "LICN=Licit. Nº", "LICMOD=Modalidade Licit.",
                                "NEMPG=Empenho Nº", "NOME=Nome Instituição", "ENDERECO=Endereço",
                                "SERVICO=Serviços Contratados", "VALOR=Valor"}));
        m.colunas = {
            col("Nº do\nContrato", "CONTRATO", "", "", 0.8),        col("Nº", "LICN", "", "Licitação", 0.7),
            col("Modalidade", "LICMOD", "", "Licitação"),           col("Nº  NE", "NEMPG", "", "", 0.7),
            nome(col("Nome da\nInstituição", "NOME", "", "", 1.5)), col("Endereço", "ENDERECO", "", "", 1.5),
            col("Serviços\nContratados", "SERVICO", "", "", 1.5),   col("Valor ", "VALOR")};
        m.paisagem = true;
        l << m;
    }
    {
        auto m = membro("TFDMT21_2", "DMT 21 (2) - Demonstrativo dos Veículos Próprios Vinculados À Saúde",
                        "VESKOCONTVEIPROPSAUDE2.XML", "T21_2.RTM",
                        "Demonstrativo dos Veículos Próprios Vinculados à Saúde", "Demonstrativo Nº 21",
                        "VESKO_ANX21_ANUAL.PDF", "ANX21");
        veiculos(m, CaixasCabecalho::Unidade, false);
        l << m;
    }
    {
        auto m = membro("TFDMT21A_2", "DMT 21 A (2)- Demonstrativo dos Veículos Locados Vinculados À Saúde",
                        "VESKOCONTVEILOCSAUDE2.XML", "T21A_2.RTM",
                        "Demonstrativo dos Veículos Locados Vinculados à Saúde", "Demonstrativo Nº 21A",
                        "VESKO_ANX21A_ANUAL.PDF", "ANX21a");
        veiculos(m, CaixasCabecalho::Unidade, true);
        l << m;
    }
    {
        auto m = membro("TFDMT22",
                        "DMT 22 - Relação de Empréstimos Contratados por Antecipação sa Receita e Não Liquidados",
                        "VESKOEMPRESTIMOS.XML", "T22.RTM",
                        "Relação de Empréstimos Contratados por Antecipação da Receita e Não Liquidados",
                        "Demonstrativo Nº 22", "VESKO_ANX22_ANUAL.PDF", "ANX22");
        m.tabela.campos = {texto("CREDOR"), data("DATAV"), real("VALOR"), inteiro("PARCELAS"), real("SALDO")};
        m.grade = grade(m.tabela.campos, textos({"DATAV=DATA VENC.", "VALOR=VALOR DO CONTRATO",
                                                 "PARCELAS=PARCELAS RESGATADAS", "SALDO=SALDO R$"}));
        m.colunas = {nome(col("Credor", "CREDOR", "", "", 2)), col("Data do\nVencimento", "DATAV"),
                     col("Valor do\nContrato", "VALOR"), col("Parcelas\nResgatadas", "PARCELAS"),
                     col("Saldo R$", "SALDO")};
        // Of the entries in this list, only this one uses the Lei boxes.
        m.caixas = CaixasCabecalho::Lei;
        l << m;
    }
    {
        auto m = membro("TFDMT23", "DMT 23 - Demonstrativo da Dívida Fundada Interna", "VESKODIVIDAFUNDADA.XML",
                        "T23.RTM", "Demonstração da Dívida Fundada Interna", "Demonstrativo Nº 23",
                        "VESKO_ANX23_ANUAL.PDF", "ANX23");
        m.tabela.campos = {texto("CREDOR"), data("DATAV"), real("VALOR")};
        m.grade = grade(m.tabela.campos, textos({"DATAV=DATA VENC."}));
        m.mascaraData = QStringLiteral("!99/99/0000;1;_");
        // This format serves the grid; the printed column carries its own copy of the same pattern
        // below, so a change must be made in both.
        m.formatoGrade = QStringLiteral("#,0.00;-#,0.00");
        m.colunas = {nome(col("Credor", "CREDOR", "", "", 2)), col("Data do\nVencimento", "DATAV"),
                     col("Valor", "VALOR", "#,0.00;-#,0.00")};
        // The only entry that asks for a total of the values.
        m.totalValor = true;
        l << m;
    }
    return l;
}

} // namespace

QString MembroDigitado::tituloPublicacao() const {
    // Drops the first three characters of the sigla and keeps the rest: "ANX11" gives "VID-UZ
    // Anx11 Anual - " followed by the title. A sigla therefore has to start with a three-letter
    // prefix.
    return QStringLiteral("VID-UZ Anx") + sigla.mid(3) + QStringLiteral(" Anual - ") + titulo;
}

MembroRelatorio MembroDigitado::relatorio() const {
    // The values are matched by position: template, PDF name, sigla, publication title.
    return {modelo, pdf, sigla, tituloPublicacao()};
}

const QList<MembroDigitado> &MembrosDigitados() {
    // Built once, on the first call, and kept until the program ends. Callers share this one
    // constant list, so references into it stay valid.
    static const QList<MembroDigitado> membros = monta();
    return membros;
}

const MembroDigitado *MembroDigitadoPorClasse(const QString &classe) {
    // Compares the full name, case included: "TFDMT17_2" is found, "TFDMT17" gives nullptr, so the
    // result must be checked. The loop runs over the shared list itself and not a copy, which is
    // why the returned address remains usable; the caller must not delete it.
    for (const MembroDigitado &m : MembrosDigitados())
        if (m.classe == classe)
            return &m;
    return nullptr;
}
