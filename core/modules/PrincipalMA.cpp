/*
 * Holds the selection texts shared by the reports and answers who signs a document and what the
 * entity is called. Each look-up runs its statements one after another on the caller's query
 * through consulta, reads a single column with valor, and closes the query once it has its answer.
 * The column names differ from table to table, so Colunas translates NOME, CARGO and CPF for the
 * source being read.
 */
#include "core/modules/PrincipalMA.h"

#include "platform/data/TFDQuery.h"
#include "platform/sys/Errors.h"

#include <initializer_list>
#include <utility>

using vesko::data::TFDQuery;
using vesko::data::Value;

QString AnoExercicio;
QString CodEmpresa;
QString NomeEmpresa;
QString ArquivoPDF;
QString ArquivoCSV;
QString GrupoVinculo;
QString CodigoVinculo;
QString EmpresaArquivo;

void LimpaSelecaoPrincipal() {
    // The loop walks over pointers so that the globals themselves are cleared; a new selection
    // text has to be added to this list too.
    for (QString *global : {&AnoExercicio, &CodEmpresa, &NomeEmpresa, &ArquivoPDF, &ArquivoCSV, &GrupoVinculo,
                            &CodigoVinculo, &EmpresaArquivo})
        global->clear();
}

namespace {

// Leaves the query open on its first row for valor to read. Whatever the query held before is
// closed and replaced, so a caller must have taken its values out of the previous result first.
void consulta(TFDQuery &qr, const QString &sql,
              std::initializer_list<std::pair<const char *, Value>> params = {}) {
    qr.Close();
    qr.setSQL(sql);
    for (const auto &[name, value] : params)
        qr.ParamByName(QString::fromLatin1(name))->setValue(value);
    qr.Open();
}

QString valor(const TFDQuery &qr, const QString &coluna) {
    // An empty column means that the source has no such datum, so the answer is empty and the
    // query is not touched.
    if (coluna.isEmpty())
        return {};
    const vesko::data::TField *field = qr.FieldByName(coluna); // validates the name even without a row
    return qr.IsEmpty() ? QString() : field->AsString();
}

bool emBranco(const QString &text) {
    return text.trimmed().isEmpty();
}

// The columns that answer NOME, CARGO and CPF in one source; an empty column has no answer there.
struct Colunas {
    // Initialised by position, in the order name, post, CPF; an empty text marks a datum the
    // source does not have.
    const char *nome, *cargo, *cpf;

    QString para(const QString &campo) const {
        if (campo == u"NOME")
            return QLatin1String(nome);
        if (campo == u"CARGO")
            return QLatin1String(cargo);
        if (campo == u"CPF")
            return QLatin1String(cpf);
        return {};
    }
};

// Day and month may have one digit, so 5/3/2024 is read as 5 March 2024, while 31/02/2024 raises
// the error. The message quotes the text as it was received, spaces included.
QDate dataDoTexto(const QString &data) {
    const QString texto = data.trimmed();
    const QDate d = QDate::fromString(texto, QStringLiteral("d/M/yyyy"));
    if (!d.isValid())
        throw vesko::ConversionError(QStringLiteral("'%1' não é uma data válida").arg(data));
    return d;
}

} // namespace

QString Retorna_Autorizador(TFDQuery &Qr, const QString &Campo, const QString &data, const QString &CodLo,
                            int Entidade) {
    // Checked before any statement runs, so an unknown Campo leaves the caller's query as it was.
    if (Campo != u"NOME" && Campo != u"CARGO" && Campo != u"CPF")
        return {};
    QString resposta;

    // The date is parsed only inside this branch: with entity 0 a malformed text raises nothing.
    // Both ends of the period count, so a date equal to PERINICI or PERFINAL matches.
    if (Entidade > 0 && !emBranco(data)) {
        consulta(Qr,
                 QStringLiteral("SELECT FIRST 1 AUTORIZADOR_NOME, AUTORIZADOR_CARGO, CPF FROM ORDENPER "
                                "WHERE EMPRESA = :EMPRESA AND PERINICI <= :DATA AND PERFINAL >= :DATA"),
                 {{"EMPRESA", Entidade}, {"DATA", dataDoTexto(data)}});
        resposta = valor(Qr, Colunas{"AUTORIZADOR_NOME", "AUTORIZADOR_CARGO", "CPF"}.para(Campo));
    }
    // A row whose column is blank counts as no answer. A period row with a name but no CPF answers
    // NOME here and lets CPF fall through to the next source, so the two can come from different
    // tables.
    if (emBranco(resposta) && !emBranco(CodLo)) {
        consulta(Qr,
                 QStringLiteral("SELECT FIRST 1 NOME, CARGO, CPF FROM TABAUTORIZADOR WHERE CODLO = :CODLO"),
                 {{"CODLO", CodLo}});
        resposta = valor(Qr, Colunas{"NOME", "CARGO", "CPF"}.para(Campo));
    }
    if (emBranco(resposta) && Entidade > 0) {
        consulta(Qr,
                 QStringLiteral("SELECT FIRST 1 NOME_ORDENA, CARGO_ORDENA, CPF_ORDENA FROM TABEMPRESA "
                                "WHERE EMPRESA = :EMPRESA"),
                 {{"EMPRESA", Entidade}});
        resposta = valor(Qr, Colunas{"NOME_ORDENA", "CARGO_ORDENA", "CPF_ORDENA"}.para(Campo));
    }
    if (emBranco(resposta)) {
        consulta(Qr, QStringLiteral("SELECT FIRST 1 AUTORIZN, AUTORIZC FROM CADCLI"));
        resposta = valor(Qr, Colunas{"AUTORIZN", "AUTORIZC", ""}.para(Campo));
    }
    Qr.Close();
    return resposta;
}

QString Retorna_Cargo(TFDQuery &Qr, const QString &Cargo, const QString &Campo, int Entidade) {
    struct Papel {
        const char16_t *cargo;
        Colunas entidade;   // TABEMPRESA; the name column also tells whether the entity names one
        Colunas instalacao; // CADCLI
    };
    // CONTADOR has no post column on the entity's side because that text is composed below from
    // the register number.
    static const Papel papeis[] = {
        {u"TESOUREIRO", {"NOME_TESOU", "CARGO_TESOU", "CPF_TESOU"}, {"TESN", "TES", ""}},
        {u"AUTORIDADE", {"NOME_AUTORID", "CARGO_AUTORID", "CPF_AUTORID"}, {"PREN", "PRE", "CPFPRE"}},
        {u"CONTADOR", {"NOME_CONT", "", "CPF_CONT"}, {"CONN", "CON", "CPFCON"}},
        {u"FINANCAS", {"NOME_FINAN", "CARGO_FINAN", "CPF_FINAN"}, {"DFIN", "DFI", ""}},
    };

    // All columns are read because an unknown Cargo may ask for any of them by name through Campo.
    consulta(Qr, QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"),
             {{"EMPRESA", Entidade}});
    const Papel *papel = nullptr;
    for (const Papel &p : papeis)
        if (Cargo == QStringView(p.cargo))
            papel = &p;

    QString resposta;
    if (!papel) {
        resposta = valor(Qr, Campo);
    } else if (!emBranco(valor(Qr, QLatin1String(papel->entidade.nome)))) {
        // The entity's accountant signs with the professional register: "CONTADOR - <CRC>/<UF>".
        if (Cargo == u"CONTADOR" && Campo == u"CARGO")
            resposta = QStringLiteral("CONTADOR - ") + valor(Qr, QStringLiteral("CRC_CONT")) + u'/' +
                       valor(Qr, QStringLiteral("UF_CRC_CONT"));
        else
            resposta = valor(Qr, papel->entidade.para(Campo));
    } else {
        // This replaces the entity's row in the same query, so nothing from TABEMPRESA can be read
        // after it.
        consulta(Qr, QStringLiteral("SELECT FIRST 1 * FROM CADCLI"));
        resposta = valor(Qr, papel->instalacao.para(Campo));
    }
    Qr.Close();
    return resposta;
}

QString Retorna_Entidade(TFDQuery &Qr, const QString &Campo, int Entidade) {
    struct Fonte {
        const char *nome, *endereco, *cnpj;
    };
    const Fonte fonte = Entidade == 0 ? Fonte{"CLNT1", "ENDERE", "CGC"} : Fonte{"NOME", "ENDERECO", "CGC"};
    // Campo picks one of the fixed column names; CNPJ is kept in the column CGC in both tables.
    // Any other Campo leaves a null pointer and returns before a query is run.
    const char *coluna = Campo == u"NOME"       ? fonte.nome
                         : Campo == u"ENDERECO" ? fonte.endereco
                         : Campo == u"CNPJ"     ? fonte.cnpj
                                                : nullptr;
    if (!coluna)
        return {};
    if (Entidade == 0)
        consulta(Qr, QStringLiteral("SELECT FIRST 1 CLNT1, ENDERE, CGC FROM CADCLI"));
    else
        consulta(Qr, QStringLiteral("SELECT NOME, ENDERECO, CGC FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"),
                 {{"EMPRESA", Entidade}});
    const QString resposta = valor(Qr, QLatin1String(coluna));
    Qr.Close();
    return resposta;
}
