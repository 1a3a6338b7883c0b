/*
 * Checks, builds and writes the CSV export of the planning lists. PreparaListaExportacao puts the
 * text from SqlExportacao into a query and binds its parameters; the caller opens that query and
 * passes it to ExportaRelatorio. There VerificaExportacao may refuse the export, and otherwise the
 * data module writes the rows. Refusal and success both come back as a message to show, while an
 * exception from the writing passes through.
 */
#include "shell/reports/ExportaRelatorio.h"

#include "core/modules/TDM.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TFDQuery.h"

#include <QDir>
#include <QFileInfo>

// Either slash counts as a separator already present. An empty folder stays empty, because adding
// "/" would turn it into the root folder.
QString PastaComSeparador(const QString &pasta) {
    if (pasta.isEmpty() || pasta.endsWith(u'/') || pasta.endsWith(u'\\'))
        return pasta;
    return pasta + u'/';
}

// The first check that fails gives the message, so a missing folder is reported even when the list
// is empty too. The name is tested with the same folder, separator and extension that
// ExportaRelatorio writes to.
QString VerificaExportacao(const QString &pasta, const QString &arquivoDoc, int registros) {
    if (pasta.trimmed().isEmpty() || !QDir(pasta).exists())
        return QStringLiteral("Pasta não encontrada.\rVerifique!");
    if (registros <= 0)
        return QStringLiteral("Nenhuma informação encontrada.\rVerifique!");
    if (QFileInfo::exists(PastaComSeparador(pasta) + arquivoDoc + QStringLiteral(".csv")))
        return QStringLiteral("O arquivo já existe no caminho informado!");
    return {};
}

QString ExportaRelatorio(TDM &dm, const QString &pasta, const QString &arquivoDoc,
                         vesko::data::TDataSet &lista, bool pontoVirgula) {
    // A closed dataset counts as having no records, so it is refused with the message for an empty
    // list and its RecordCount is not asked for.
    const QString recusa = VerificaExportacao(pasta, arquivoDoc, lista.Active() ? lista.RecordCount() : 0);
    if (!recusa.isEmpty())
        return recusa;
    // The destructor moves the list back to its first row on leaving the function, also when
    // SaveToCSV throws. It is declared after the refusal, so a refused export does not move the
    // list.
    struct VoltaAoInicio {
        vesko::data::TDataSet &ds;
        ~VoltaAoInicio() { ds.First(); }
    } volta{lista};
    lista.First();
    dm.SaveToCSV(PastaComSeparador(pasta), arquivoDoc + QStringLiteral(".csv"), lista, pontoVirgula);
    return QStringLiteral("Registro(s) exportado(s) com sucesso!");
}

QString TituloExportacao(ListaExportacao lista) {
    return lista == ListaExportacao::ProgramasIndicadores ? QStringLiteral("Programas e Indicadores")
                                                          : QStringLiteral("Ações e Metas");
}

namespace {

// The installation's own row: a database of several entities holds one per entity, all alike in
// these columns, and the list must not repeat per row.
const char *const kInstalacao =
    "join (select first 1 EST, MEXER, CIDADE_IBGE from CADCLI order by PK_CADCLI) C "
    "on 1 = 1\n";

} // namespace

// Both queries take their installation columns from comuns, which reads the alias C; each must
// therefore also join kInstalacao. The text ends in a comma, so another column has to follow it.
// With EST "SP", the tribunal column gives "TCESP".
QString SqlExportacao(ListaExportacao lista) {
    const QString comuns =
        QStringLiteral("'TCE' || C.EST as \"tribunal\", 'i-Plan' as \"grupo\", "
                       "'i-Plan Programas' as \"formulario\",\n"
                       "       C.MEXER as \"ano_referencia\", C.CIDADE_IBGE as \"codigo_ibge\",\n");
    // Padding takes the length of the table's own code: CODPROG 10 against "0010" becomes "0010"
    // and matches. The left joins keep a programme that has no indicators, with 0 as its values.
    // In the other query, ANO_PPA comes from the plan's last year: for a plan ending in 2025 and
    // fiscal year 2023, 4 - (2025 - 2023) = 2, the second year. Its "group by" and "order by" use
    // column positions, so adding or moving a column means renumbering them; 7 and 8 are the
    // programme and action codes.
    if (lista == ListaExportacao::ProgramasIndicadores)
        return QStringLiteral("select 'Programa' as \"tipo_registro\", ") + comuns +
               QStringLiteral(
                   "       P.CODPROG as \"codigo_programa\", TP.NOME as \"descricao_programa\",\n"
                   "       M.INDICADOR as \"descricao_indicador\", U.DESCRICAO as \"unidade_medida\",\n"
                   "       cast(coalesce(LM.INDICER_FINAL, 0) as numeric(18,2)) as "
                   "\"valor_estimado_indicador\",\n"
                   "       cast(coalesce(LM.INDICEF_FINAL, 0) as numeric(18,2)) as "
                   "\"valor_alcancado_indicador\"\n"
                   "from PPA_PROGRAMA P\n"
                   // The programme table writes its codes with leading zeros ("0010"), the plan without.
                   "join TABPROGRAMA TP on lpad(cast(P.CODPROG as varchar(10)), "
                   "char_length(trim(TP.PROGRAMA)), "
                   "'0') = trim(TP.PROGRAMA)\n") +
               QLatin1String(kInstalacao) +
               QStringLiteral(
                   "left join PPA_METAS M on M.FK_PPA_PROGRAMA = P.PK_PPA_PROGRAMA\n"
                   "left join PPA_LISTA_METAS(:TIPO, :DATA) LM on LM.FK_PPA_METAS = M.PK_PPA_METAS\n"
                   "left join PPA_CADUNIMEDIDA U on U.PK_PPA_CADUNIMEDIDA = M.FK_PPA_CADUNIMEDIDA\n"
                   "where P.LDO = :LDO\n"
                   "order by P.CODPROG, M.CODMETA");

    // The plan runs four years: its last year is the fiscal year's fourth plan year, and so back.
    return QStringLiteral(
               "select \"tipo_registro\", \"tribunal\", \"grupo\", \"formulario\", \"ano_referencia\", "
               "\"codigo_ibge\",\n"
               "       \"codigo_programa\", \"codigo_acao\", \"descricao_acao\", \"descricao_meta\", "
               "\"unidade_medida\",\n"
               "       cast(sum(MI) as numeric(18,2)) as \"meta_fisica_estimada\",\n"
               "       cast(sum(MF) as numeric(18,2)) as \"meta_fisica_alcancada\",\n"
               "       cast(sum(VF) as numeric(18,2)) as \"dotacao_final\",\n"
               "       cast(sum(VL) as numeric(18,2)) as \"valor_liquidado\"\n"
               "from (\n"
               "  select 'Ação' as \"tipo_registro\", ") +
           comuns +
           QStringLiteral(
               "       P.CODPROG as \"codigo_programa\", A.CODACAO as \"codigo_acao\", A.NOME as "
               "\"descricao_acao\",\n"
               "       A.NOME as \"descricao_meta\", PA.UNIDADE as \"unidade_medida\",\n"
               "       coalesce(LA.META_INICIAL, 0) as MI, coalesce(LA.META_FINAL, 0) as MF,\n"
               "       coalesce(LA.VALOR_FINAL, 0) as VF,\n"
               "       coalesce((select sum(L.VADEM) from VIEWLIQ L join DESPES E on E.PKEMP = L.PKEMP\n"
               "                 join DESDIS D on D.FICHA = E.FICHA\n"
               "                 where D.EMPRESA = A.EMPRESA and D.PODER = A.PODER and D.ORGAO = A.ORGAO\n"
               "                   and D.VINGRUPO = A.VINGRUPO and D.VINCODIGO = A.VINCODIGO\n"
               "                   and D.CATEGORIA = A.CATEGORIA and D.UNIDADE = A.UNIDADE\n"
               "                   and D.PROJATIV = A.PROJATIV and D.PROGRAMA = A.PROGRAMA), 0) as VL\n"
               "  from PPA_PROGRAMA P\n"
               "  join PPA_ACOES A on A.FK_PPA_PROGRAMA = P.PK_PPA_PROGRAMA\n"
               "  join PPA_CADASTRO PC on PC.PK_PPA_CADASTRO = A.FK_PPA_CADASTRO and PC.MODULO = :MODULO\n "
               " ") +
           QLatin1String(kInstalacao) +
           QStringLiteral("  left join PPA_LISTA_ACOES(:TIPO, :DATA) LA on LA.FK_PPA_ACOES = A.PK_PPA_ACOES\n"
                          "       and LA.ANO_PPA = 4 - (cast(PC.ANOFIM as integer) - :ANO)\n"
                          "  left join TABPROJATIV PA on PA.PROJATIV = A.PROJATIV\n"
                          ") X\n"
                          "group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11\n"
                          "order by 7, 8");
}

// Closes the query before replacing its text, and binds only after setSQL, since the parameters
// belong to the new text. It leaves the query closed.
void PreparaListaExportacao(vesko::data::TFDQuery &q, ListaExportacao lista, int exercicio) {
    q.Close();
    q.setSQL(SqlExportacao(lista));
    q.ParamByName(u"TIPO")->setAsString(QStringLiteral("A"));
    q.ParamByName(u"DATA")->setAsDate(QDate(exercicio, 12, 31));
    // TIPO and DATA occur in both texts, LDO only in the programmes' query, MODULO and ANO only in
    // the actions' one. A parameter added to either text in SqlExportacao needs its value here.
    if (lista == ListaExportacao::ProgramasIndicadores) {
        q.ParamByName(u"LDO")->setAsString(QStringLiteral("S"));
    } else {
        q.ParamByName(u"MODULO")->setAsString(QStringLiteral("PPA"));
        q.ParamByName(u"ANO")->setAsInteger(exercicio);
    }
}
