#include "reports_in46_in52/relacoes/FamiliaIN52.h"

#include "core/errors/TrataErros.h"
#include "core/modules/FormRegistry.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/Startup.h"
#include "core/modules/TDM.h"
#include "platform/data/TFDConnection.h"
#include "platform/data/TFDQuery.h"
#include "platform/db/StatementRecorder.h"
#include "platform/sys/Errors.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextCodec.h"
#include "reports_in09/typed/TTabelaDigitada.h"
#include "reports_in46_in52/advances/TDM_CAM06.h"
#include "reports_in46_in52/in52/budget/TDM_UBO.h"
#include "reports_in46_in52/in52/computed/TDM_IN52Calculado.h"
#include "reports_in46_in52/in52/evolution/TDM_EvoRec52.h"
#include "reports_in46_in52/in52/typed/MembrosIN52.h"
#include "reports_in46_in52/in52/typed/TDM_IN52Digitado.h"
#include "reports_in46_in52/journal/ProgressoLivroDiario.h"
#include "reports_in46_in52/journal/TLivroDiario.h"
#include "support/FakeDialogService.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <optional>

using namespace vesko::test::relacoes;

namespace relacoesin52 {

namespace {

// The items of the database, whichever mode; the typed ones follow from the members' table.
const QStringList &itensDoBanco() {
    static const QStringList l = {QStringLiteral("CAM01"), QStringLiteral("CAM02"), QStringLiteral("CAM03"),
                                  QStringLiteral("CAM06"), QStringLiteral("D002A"), QStringLiteral("D002B"),
                                  QStringLiteral("D006"),  QStringLiteral("D011"),  QStringLiteral("BO01"),
                                  QStringLiteral("BO02"),  QStringLiteral("BO03"),  QStringLiteral("BO04")};
    return l;
}

bool porEntidade(const in52::MembroIN52 &m) {
    return m.porEntidade != in52::PorEntidade::Nao;
}

const QString kLivro = QStringLiteral("LD");
const QString kArquivoDoGrupo = QStringLiteral("00-zadivagoverno_livro_diario.csv");

// An item's fields as the court's layout names them, in file order, with the ones that make a line
// unique to the court (its key) and the amounts.
struct Layout {
    const char *codigo;
    QStringList campos;
    QStringList chave;
    QStringList valores;
};

const QList<Layout> &layouts() {
    static const QList<Layout> l = [] {
        const auto s = [](std::initializer_list<const char *> n) {
            QStringList o;
            for (const char *x : n)
                o << QString::fromLatin1(x);
            return o;
        };
        QList<Layout> out{
            {"CAM01", s({"codigo", "anoant3", "anoant2", "anoant1", "ano", "ano1", "ano2"}), s({"codigo"}),
             s({"anoant3", "anoant2", "anoant1", "ano", "ano1", "ano2"})},
            {"CAM02",
             s({"cnpj_concedente", "cnpj_convenente", "data", "valor", "objeto", "inicio", "fim", "situacao"}),
             // Two agreements of the same parties and days are told apart by their value and
             // situation, not by their order: the file is ordered by the object, which an agreement
             // may leave empty.
             s({"cnpj_concedente", "cnpj_convenente", "data", "fim", "valor", "situacao"}), s({"valor"})},
            {"CAM03", s({"ato", "decreto", "data", "tipo_credito", "valor", "dotacao_anterior"}), {}, s({"valor"})},
            {"CAM06", s({"numero", "cpf", "finalidade", "data", "valor", "prestacao", "prazo", "situacao"}),
             s({"numero"}), s({"valor"})},
            {"D002A", s({"codigo", "nome", "valor"}), s({"codigo"}), s({"valor"})},
            {"D002B", s({"codaudesp", "catec", "nome", "valor"}), s({"codaudesp", "catec"}), s({"valor"})},
            {"D006", s({"codaudesp", "funcao", "subfuncao", "programa", "projativ", "nome", "valor"}),
             s({"codaudesp", "funcao", "subfuncao", "programa", "projativ"}), s({"valor"})},
            {"D011",
             s({"codaudesp", "funcao", "subfuncao", "programa", "projativ", "nome", "suplementar", "autorizado",
                "realizado"}),
             s({"codaudesp", "funcao", "subfuncao", "programa", "projativ"}),
             s({"suplementar", "autorizado", "realizado"})},
            {"BO01", s({"nivel", "nome", "previsto", "prev_atual", "atual"}), s({"nivel"}),
             s({"previsto", "prev_atual", "atual"})},
            {"BO02", s({"catec", "nome", "dotacao", "dotacao_atual", "empenhado", "liquidado", "pago"}), s({"catec"}),
             s({"dotacao", "dotacao_atual", "empenhado", "liquidado", "pago"})},
            {"BO03", s({"catec_ant", "nome", "exercicios_anteriores", "exercicio_anterior", "liquidado", "pago", "cancelado"}),
             s({"catec_ant"}), s({"exercicios_anteriores", "exercicio_anterior", "liquidado", "pago", "cancelado"})},
            {"BO04", s({"catec_ant", "nome", "exercicios_anteriores", "exercicio_anterior", "pago", "cancelado"}),
             s({"catec_ant"}), s({"exercicios_anteriores", "exercicio_anterior", "pago", "cancelado"})},
            {"LD",
             s({"unidade", "num_controle", "conta", "data", "valor", "tipo_lancamento", "tipo_arquivo", "nr_empenho",
                "credor", "natureza_despesa", "natureza_receita", "banco", "agencia", "conta_bancaria", "documento",
                "historico"}),
             s({"unidade", "num_controle", "conta", "tipo_lancamento"}), s({"valor"})},
        };
        // The typed items: their record's fields, the amounts those the user types as amounts.
        for (const in52::MembroIN52 &m : in52::MembrosIN52()) {
            Layout t{nullptr, {}, {}, {}};
            for (const in52::CampoRegistro &c : m.registro) {
                t.campos << c.nome.toLower();
                for (const in52::CampoMembro &cm : m.campos)
                    if (cm.nome == c.nome && (cm.tipo == TipoCampo::Real || cm.tipo == TipoCampo::Moeda))
                        t.valores << c.nome.toLower();
            }
            static QList<QByteArray> codigos;
            codigos << m.codigo.toLatin1();
            t.codigo = codigos.back().constData();
            out << t;
        }
        return out;
    }();
    return l;
}

const Layout *layoutDe(const QString &arquivo) {
    QString codigo = QFileInfo(arquivo).completeBaseName();
    if (arquivo.endsWith(QLatin1String("livro_diario.csv")))
        codigo = kLivro;
    for (const Layout &l : layouts())
        if (codigo == QLatin1String(l.codigo))
            return &l;
    return nullptr;
}

class SemJanela final : public ProgressoLivroDiario {
public:
    void Progresso(const QString &, int, const QString &, bool) override {}
};

void limpa(const QString &pasta) {
    QDir d(pasta);
    for (const QString &f : d.entryList(QDir::Files))
        d.remove(f);
}

void poe(const QString &origem, const QString &destino, bool move) {
    QDir().mkpath(QFileInfo(destino).path());
    QFile::remove(destino);
    if (move && QFile::rename(origem, destino))
        return;
    if (!QFile::copy(origem, destino))
        throw vesko::Error(QStringLiteral("Não foi possível pôr o banco em %1").arg(destino));
}

} // namespace

FamiliaIN52::FamiliaIN52(int ano) : m_ano(ano) {
    if (!m_tmp.isValid())
        throw vesko::Error(QStringLiteral("Não foi possível criar a pasta da família IN 52"));
    m_exe = m_tmp.filePath(QStringLiteral("bin"));
    m_saida = m_tmp.filePath(QStringLiteral("saida")) + u'/';
    const QString base = m_tmp.filePath(QStringLiteral("dados")) + u'/';
    m_dados = base + QStringLiteral("ARQ%1/").arg(ano);
    for (const QString &p : {m_exe, m_saida, m_dados})
        QDir().mkpath(p);
    vesko::paths::setExecutableFolderForTests(m_exe);
    const QString ini = m_exe + QStringLiteral("/QUVA.INI");
    vesko::IniFile(ini).writeString(QStringLiteral("QUVA"), QStringLiteral("Ano"), QString::number(ano));
    vesko::IniFile(ini).writeString(QStringLiteral("QUVA"), QStringLiteral("SO_Servidor"), QStringLiteral("LINUX"));
    vesko::IniFile(ini).writeString(QStringLiteral("QUVA"), QStringLiteral("Caminho_Base_Dados"), base);
    const QString tabelas = RetornaCaminho(QStringLiteral("TB"));
    QDir().mkpath(tabelas);
    vesko::test::TestDatabase::Options o;
    o.schema = vesko::test::TestDatabase::Pcasp;
    o.path = tabelas + QStringLiteral("TCE_PCASP.FDB");
    o.seedSql = vesko::test::demoScripts(QStringLiteral("pcasp"));
    m_pcasp = std::make_unique<vesko::test::TestDatabase>(o);
    m_pcasp->detach();
}

FamiliaIN52::~FamiliaIN52() {
    vesko::paths::setExecutableFolderForTests({});
}

QString FamiliaIN52::pastaDigitadas() const {
    return m_dados;
}

namespace {

// The value a typed cell holds in row `linha` (0 to 2) of a field: row 0 a text with an accent, "|"
// and a line break, the ordinary number, a date; row 1 the field at its full width, the largest
// number, the year's last day; row 2 short values, and an empty cell where the user left one.
vesko::data::Value celula(const in52::CampoMembro &c, int linha, int indice) {
    using vesko::data::Value;
    if (linha == 2 && indice % 3 == 2)
        return Value();
    switch (c.tipo) {
    case TipoCampo::Texto:
    case TipoCampo::TextoVariavel: {
        if (!c.mascara.isEmpty()) {
            // A masked field stores its mask's characters.
            const QString m = c.mascara.section(u';', 0, 0);
            QString t;
            for (int i = 0; i < m.size(); ++i)
                t += m[i] == u'9' ? QChar(u'0' + (i + linha) % 10) : m[i];
            return Value(t);
        }
        const QString textos[] = {QStringLiteral("São José | Centro\r\nEstrada - vicinal"), QString(c.tamanho, u'W'),
                                  QStringLiteral("Rua 7")};
        return Value(textos[linha].left(c.tamanho));
    }
    case TipoCampo::Inteiro:
        return linha == 0 ? Value(12) : linha == 1 ? Value(2147483647) : Value(-5);
    case TipoCampo::InteiroLongo:
        return linha == 0 ? Value(qint64(12)) : linha == 1 ? Value(qint64(99999999999)) : Value(qint64(-5));
    case TipoCampo::Real:
        return linha == 0 ? Value(1500.0) : linha == 1 ? Value(999999999.99) : Value(1500.5);
    case TipoCampo::Moeda:
        return linha == 0 ? Value(vesko::Currency::fromInt(1500))
                          : Value(vesko::Currency::fromDouble(linha == 1 ? 999999999.99 : 1500.5));
    case TipoCampo::Data:
        return linha == 0 ? Value(QDate(2025, 3, 15)) : linha == 1 ? Value(QDate(2025, 12, 31)) : Value();
    }
    return Value();
}

} // namespace

void FamiliaIN52::criaDigitadas(const QStringList &unidades, const QStringList &entidades) {
    for (const in52::MembroIN52 &m : in52::MembrosIN52()) {
        QStringList codigos{QString()};
        if (m.porEntidade == in52::PorEntidade::BO05)
            codigos << entidades;
        else if (porEntidade(m) && m.porEntidade != in52::PorEntidade::CAM23)
            codigos << unidades;
        for (const QString &codigo : codigos) {
            TTabelaDigitada t(m.definicao(codigo));
            QFile::remove(t.Caminho());
            t.AbreOuCria();
            for (int linha = 0; linha < 3; ++linha) {
                t.cdsDados.Append();
                for (int i = 0; i < m.campos.size(); ++i)
                    t.cdsDados.FieldByName(m.campos[i].nome)->setValue(celula(m.campos[i], linha, i));
                t.cdsDados.Post();
            }
            t.Grava();
        }
    }
}

QStringList FamiliaIN52::partes(const Modo &modo) const {
    QStringList out;
    switch (modo.alcance) {
    case Alcance::Grupo:
        return {kLivro};
    case Alcance::Consolidado:
        out = itensDoBanco();
        for (const in52::MembroIN52 &m : in52::MembrosIN52())
            out << m.codigo;
        return out;
    case Alcance::Entidade:
        out = {QStringLiteral("CAM03"), QStringLiteral("BO01"), QStringLiteral("BO02"), QStringLiteral("BO03"),
               QStringLiteral("BO04")};
        for (const in52::MembroIN52 &m : in52::MembrosIN52())
            if (porEntidade(m))
                out << m.codigo;
        return out;
    }
    return out;
}

QString FamiliaIN52::preparaModo(const Modo &, int entidade) const {
    m_entidade = entidade;
    return {};
}

QString FamiliaIN52::poeNaExecucao(const Modo &modo, int entidade) const {
    // The journal's group is the installation entity's kind (TIPO 1 takes every kind but 2); the
    // items of one entity read only it, and the consolidated ones every entity there is.
    if (modo.alcance == Alcance::Grupo)
        return QStringLiteral("UPDATE TABEMPRESA SET TIPO = (SELECT E.TIPO FROM TABEMPRESA E JOIN CADCLI C ON"
                              " C.EMPRESA = E.EMPRESA ROWS 1) WHERE EMPRESA = %1;")
            .arg(entidade);
    return {};
}

QString FamiliaIN52::tiraDaExecucao(const Modo &modo, int entidade) const {
    if (modo.alcance == Alcance::Grupo)
        return QStringLiteral("UPDATE TABEMPRESA SET TIPO = IIF((SELECT CAST(E.TIPO AS INTEGER) FROM TABEMPRESA E"
                              " JOIN CADCLI C ON C.EMPRESA = E.EMPRESA ROWS 1) = 2, '1', '2') WHERE EMPRESA = %1;")
            .arg(entidade);
    return {};
}

QString FamiliaIN52::colunaDaEntidade(const QString &tabela) const {
    if (tabela == u"CONDIA_TCE")
        return QStringLiteral("UG");
    return Familia::colunaDaEntidade(tabela);
}

bool FamiliaIN52::abreBanco(const QString &banco, bool anosVizinhos, Resultado &out) {
    limpa(m_saida);
    const QString atual = m_dados + QStringLiteral("QUVA%1.FDB").arg(m_ano);
    // CAM01 reads the year before and the next one from their own databases: the same data, changed alike.
    if (anosVizinhos)
        for (int ano : {m_ano - 1, m_ano + 1})
            poe(banco, m_dados + QStringLiteral("../ARQ%1/QUVA%1.FDB").arg(ano), false);
    poe(banco, atual, true);

    vesko::startup::unregisterAllModules();
    RegistraTDM();
    vesko::startup::createModules([&out](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception &x) {
            if (out.falha.isEmpty())
                out.falha = QStringLiteral("início: ") + QString::fromUtf8(x.what());
        }
    });
    vesko::startup::unregisterAllModules();
    AnoExercicio = QString::number(m_ano);
    if (!out.falha.isEmpty() || !DM) {
        LiberaTDM();
        return false;
    }
    if (!DM->qrCliente.Active())
        DM->qrCliente.Open();
    return true;
}

void FamiliaIN52::fechaBanco() {
    CodEmpresa.clear();
    ArquivoCSV.clear();
    LiberaTDM();
}

Resultado FamiliaIN52::executa(const Modo &modo, const QString &banco, const QStringList &partes, bool grava) {
    Resultado out;
    vesko::test::FakeDialogService dialogos;
    if (!abreBanco(banco, partes.contains(QStringLiteral("CAM01")), out))
        return out;
    const bool daEntidade = modo.alcance == Alcance::Entidade;
    const QString entidade = daEntidade ? QString::number(m_entidade) : QString();
    // The unit of an entity's run: its first budget unit, chosen once on the unchanged data as the user
    // chooses it in the look-up.
    if (daEntidade && m_unidade.isEmpty()) {
        vesko::data::TFDQuery q(QStringLiteral("q"), &DM->Conexao);
        q.setSQL(QStringLiteral("SELECT FIRST 1 TRIM(U.CODLO) FROM TABUNIDADE U WHERE EXISTS (SELECT 1 FROM DESDIS D"
                                " WHERE D.CODLO = U.CODLO AND D.EMPRESA = %1) ORDER BY U.CODLO")
                     .arg(m_entidade));
        q.Open();
        m_unidade = q.IsEmpty() ? QStringLiteral("0") : q.Fields(0)->AsString();
        q.Close();
    }
    CodEmpresa = daEntidade ? entidade : QString();

    std::optional<vesko::db::StatementRecorder> gravador;
    if (grava)
        gravador.emplace();
    for (const QString &parte : partes) {
        ArquivoCSV = parte == kLivro ? m_saida : m_saida + parte + QStringLiteral(".csv");
        try {
            vesko::data::TFDConnection &c = DM->Conexao;
            const QDate ini(m_ano, 1, 1), fim(m_ano, 12, 31);
            if (parte == kLivro) {
                SemJanela janela;
                TLivroDiario(c, m_ano, m_saida, janela).GeraLivroDiario2018(DM->qrCliente.FieldByName(u"EMPRESA")->AsString());
            } else if (parte == u"CAM01") {
                TDM_EvoRec52 dm;
                dm.DataModuleCreate();
                dm.Carregar();
                dm.Imprimir();
                out.digitadas << QFileInfo(TDM_EvoRec52::Arquivo()).fileName();
            } else if (parte == u"CAM02") {
                TDM_CAM02(c).Imprimir();
            } else if (parte == u"CAM03") {
                TDM_DMT3_52(c).Imprime(entidade, {}, {});
            } else if (parte == u"CAM06") {
                TDM_CAM06(c).Imprimir();
            } else if (parte == u"D002A") {
                TDM_UD002A(c).imprimir();
            } else if (parte == u"D002B") {
                TDM_UD002B(c).Imprimir();
            } else if (parte == u"D006") {
                TDM_UD006(c).Imprimir();
            } else if (parte == u"D011") {
                TDM_UD011(c).Imprimir();
            } else if (parte.startsWith(u"BO0") && parte != u"BO05") {
                const QuadroBO q = parte == u"BO01"   ? QuadroBO::BO01
                                   : parte == u"BO02" ? QuadroBO::BO02
                                   : parte == u"BO03" ? QuadroBO::BO03
                                                      : QuadroBO::BO04;
                TDM_UBO dm(q, c);
                dm.CodEnt = entidade;
                dm.Imprimir(ini, fim, daEntidade ? 0 : 1);
            } else if (const in52::MembroIN52 *m = in52::MembroDoCodigo(parte)) {
                TDM_IN52Digitado dm(*m);
                dm.DataModuleCreate();
                // An entity's table: CAM21, CAM22 and CAM24 keep one per budget unit, BO05 per entity;
                // CAM23 keeps one table and imports the chosen entity's stock.
                if (daEntidade && m->porEntidade != in52::PorEntidade::CAM23)
                    dm.ConfigEntidade(m->porEntidade == in52::PorEntidade::BO05 ? entidade : m_unidade);
                if (m->temImportacao())
                    dm.Importar(m->porEntidade == in52::PorEntidade::CAM23 ? CodEmpresa : QString());
                dm.Imprimir();
                out.digitadas << QFileInfo(dm.tabela().Caminho()).fileName();
            }
        } catch (const std::exception &e) {
            // What the global handler would show: an error the item did not name itself.
            if (out.falha.isEmpty())
                out.falha = parte + QStringLiteral(": ") + QString::fromUtf8(e.what());
        }
    }
    if (gravador)
        out.leituras = gravador->statements();
    out.problemas = dialogos.texts();
    for (const QString &f : QDir(m_saida).entryList(QDir::Files, QDir::Name)) {
        QFile arquivo(m_saida + f);
        Arquivo a;
        a.entregue = arquivo.open(QIODevice::ReadOnly);
        a.status = a.entregue ? 1 : -1;
        a.bytes = arquivo.readAll();
        out.arquivos.insert(f, a);
    }
    fechaBanco();
    return out;
}

QList<Registro> FamiliaIN52::registros(const QString &arquivo, const QByteArray &bytes) const {
    QList<Registro> out;
    const Layout *l = layoutDe(arquivo);
    const bool utf8 = arquivo.startsWith(u"CAM23") || arquivo.startsWith(u"CAM24");
    int posicao = 0;
    for (const QByteArray &linha : bytes.split('\n')) {
        QByteArray b = linha;
        if (b.endsWith('\r'))
            b.chop(1);
        if (b.isEmpty())
            continue;
        Registro r;
        r.posicao = ++posicao;
        const QStringList campos = (utf8 ? QString::fromUtf8(b) : vesko::text::fromWin1252(b)).split(u'|');
        for (int i = 0; i < campos.size(); ++i)
            r.elementos.append({l && i < l->campos.size() ? l->campos[i] : QStringLiteral("campo%1").arg(i + 1),
                                campos[i]});
        QStringList id;
        if (l)
            for (const QString &c : l->chave)
                id << r.valor(c);
        // A layout without a key of its own: its lines in order.
        r.id = id.isEmpty() ? QStringLiteral("#%1").arg(r.posicao) : id.join(u'/');
        out << r;
    }
    // Lines the key leaves alike (an entry's lines on one account that part by creditor or document)
    // are told apart by their order among themselves.
    QHash<QString, int> vistos;
    for (Registro &r : out)
        if (const int n = vistos[r.id]++; n > 0)
            r.id += QStringLiteral("#%1").arg(n + 1);
    return out;
}

bool FamiliaIN52::valor(const QString &arquivo, const QString &elemento) const {
    const Layout *l = layoutDe(arquivo);
    return l && l->valores.contains(elemento);
}

QStringList FamiliaIN52::registroPorLinha(const QString &arquivo) const {
    // One line per advance (a commitment), per agreement, and per typed row.
    const QString codigo = QFileInfo(arquivo).completeBaseName();
    if (codigo == u"CAM06")
        return {QStringLiteral("DESPES")};
    if (codigo == u"CAM02")
        return {QStringLiteral("CADCONV")};
    QStringList out;
    if (const in52::MembroIN52 *m = in52::MembroDoCodigo(codigo)) {
        out << m->arquivo;
        if (porEntidade(*m))
            for (const QString &f : QDir(m_dados).entryList({m->codigo + QStringLiteral("*.XML")}, QDir::Files))
                out << f;
    }
    return out;
}

bool FamiliaIN52::somaEntidades(const QString &arquivo) const {
    // Every computed file sums the entities' rows of a code, a unit's category or programme; the
    // journal's entry numbers run over the group, not an entity.
    const QString codigo = QFileInfo(arquivo).completeBaseName();
    return codigo != u"CAM02" && codigo != u"CAM06" && !in52::MembroDoCodigo(codigo);
}

Familia::Desdobra FamiliaIN52::desdobra(const QString &) const {
    return {};
}

namespace {

// The elements the Parts let be empty, or written as their stand-in, where the database holds no
// value. Reviewed like code: each with the Part's rule.
const VazioPermitido kVazios[] = {
    // The journal book: a line's fields as the entry holds them.
    {"CONDIA_TCE.BANCO", "livro_diario.csv", "banco", "o banco é \"0\" quando não informado", "0"},
    {"CONDIA_TCE.AGENCIA", "livro_diario.csv", "agencia", "a agência só vai com ela informada"},
    {"CONDIA_TCE.CONTA_XML", "livro_diario.csv", "conta_bancaria", "a conta bancária só vai com ela informada"},
    {"CONDIA_TCE.CDCATEC", "livro_diario.csv", "natureza_despesa", "a natureza da despesa como o lançamento a guarda"},
    {"CONDIA_TCE.CODRE", "livro_diario.csv", "natureza_receita", "a natureza da receita vazia quando não informada"},
    {"CONDIA_TCE.DISCRI", "livro_diario.csv", "historico", "o histórico como o lançamento o guarda"},
    {"CONDIA_TCE.NDOC", "livro_diario.csv", "documento", "o documento como o lançamento o guarda"},
    {"CONDIA_TCE.NDOC", "livro_diario.csv", "nr_empenho", "o empenho dos eventos de empenho é o documento: sem ele, nenhum"},
    {"CONDIA_TCE.FORN_IDENT", "livro_diario.csv", "credor", "o credor só com CPF ou CNPJ válido"},
    {"CONDIA_TCE.EVTCE", "livro_diario.csv", "tipo_arquivo", "sem evento do Tribunal o tipo é 21", "21"},
    {"CONDIA_TCE.EVTCE", "livro_diario.csv", "nr_empenho", "o empenho só nos eventos 01 a 11 e 13"},
    // A receipt's commitment (event 13) not found counts as commitment 0.
    {"CONDIA_TCE.RECEIT", "livro_diario.csv", "nr_empenho", "empenho da receita não achado conta como 0", "NE0000000"},
    {"RECEIT.NLANC", "livro_diario.csv", "nr_empenho", "empenho da receita não achado conta como 0", "NE0000000"},
    {"RECEIT.PKEMP", "livro_diario.csv", "nr_empenho", "empenho da receita não achado conta como 0", "NE0000000"},
    {"DESPES.NEMPG", "livro_diario.csv", "nr_empenho", "número do empenho da receita 0 quando não informado", "NE0000000"},
    {"DESPES.PKEMP", "livro_diario.csv", "nr_empenho", "empenho da receita não achado conta como 0", "NE0000000"},
    // CAM02: the agreement's object as it is named; a granting party without document, zeros.
    {"CADCONV.NOME", "CAM02.csv", "objeto", "o objeto como o convênio o descreve"},
    {"DESFOR.INSMF", "CAM02.csv", "cnpj_concedente", "concedente sem CNPJ: zeros", "00000000000000"},
    // CAM06: the supplier's document, eleven zeros when empty; the dates as the advance has them.
    {"DESFOR.INSMF", "CAM06.csv", "cpf", "CPF do suprido 00000000000 quando vazio", "00000000000"},
    {"DESPES.PRODU", "CAM06.csv", "finalidade", "a finalidade como o empenho a descreve"},
    {"DESPESAD.DTPRESTACAO", "CAM06.csv", "prestacao", "prestação de contas ainda não feita: em análise"},
    {"DESSUB.DTPAG", "CAM06.csv", "data", "adiantamento ainda sem pagamento"},
    {"DESSUB.PKEMP", "CAM06.csv", "data", "adiantamento ainda sem pagamento"},
    // The imports fill the grid for the user to complete: what the registers lack stays to type.
    {"PT_CADPAT.DISCR_PAT", "CAM22.csv", "identificacao", "o inventário importado o usuário completa"},
    {"PT_CADPAT.TIPO_L10406_ART99", "CAM22.csv", "destinacao", "o inventário importado o usuário completa"},
    {"PT_CADPAT.DATAE_PAT", "CAM22.csv", "aquisicao", "o inventário importado o usuário completa"},
    {"PT_CADSIT.DESCRICAO_SIT", "CAM22.csv", "situacao", "o inventário importado o usuário completa"},
    {"PT_MOVBEM.CODIGO_PAT_MOV", "CAM22.csv", "valor", "bem sem movimento vale 0", "0"},
    {"DESTINO.DESTI", "CAM23.csv", "setor", "o inventário importado o usuário completa"},
    {"CADEST.DISC1", "CAM23.csv", "identificacao", "o inventário importado o usuário completa"},
    {"ESTOQUE.VATO4", "CAM23.csv", "valor", "o inventário importado o usuário completa"},
    // Names as their registers keep them (texts are written as stored).
    {"TABCATEC.NOME", "BO02.csv", "nome", "o nome da categoria como a tabela de categorias o guarda"},
    {"TABCATEC.NOME", "BO03.csv", "nome", "o nome da categoria como a tabela de categorias o guarda"},
    {"TABCATEC.NOME", "BO04.csv", "nome", "o nome da categoria como a tabela de categorias o guarda"},
    {"TABCATEC.NOME", "D002B.csv", "nome", "o nome da categoria como a tabela de categorias o guarda"},
    {"DESDIS.CATEGORIA", "D002B.csv", "nome",
     "o nome da categoria vem da linha da tabela de categorias de mesmas cinco partes: sem ela, vazio"},
    {"DESDIS.GRUPO", "D002B.csv", "nome",
     "o nome da categoria vem da linha da tabela de categorias de mesmas cinco partes: sem ela, vazio"},
    {"DESDIS.MODALIDADE", "D002B.csv", "nome",
     "o nome da categoria vem da linha da tabela de categorias de mesmas cinco partes: sem ela, vazio"},
    {"DESDIS.ELEMENTO", "D002B.csv", "nome",
     "o nome da categoria vem da linha da tabela de categorias de mesmas cinco partes: sem ela, vazio"},
    {"DESDIS.DESDOBRO", "D002B.csv", "nome",
     "o nome da categoria vem da linha da tabela de categorias de mesmas cinco partes: sem ela, vazio"},
    {"TABCATEC.CATEGORIA", "D002B.csv", "nome",
     "o nome da categoria vem da linha da tabela de categorias de mesmas cinco partes: sem ela, vazio"},
    {"TABCATEC.GRUPO", "D002B.csv", "nome",
     "o nome da categoria vem da linha da tabela de categorias de mesmas cinco partes: sem ela, vazio"},
    {"TABCATEC.MODALIDADE", "D002B.csv", "nome",
     "o nome da categoria vem da linha da tabela de categorias de mesmas cinco partes: sem ela, vazio"},
    {"TABCATEC.ELEMENTO", "D002B.csv", "nome",
     "o nome da categoria vem da linha da tabela de categorias de mesmas cinco partes: sem ela, vazio"},
    {"TABCATEC.DESDOBRO", "D002B.csv", "nome",
     "o nome da categoria vem da linha da tabela de categorias de mesmas cinco partes: sem ela, vazio"},
    {"TABPROJATIV.NOME", "D006.csv", "nome", "o nome do projeto/atividade como a tabela o guarda"},
    {"TABPROJATIV.NOME", "D011.csv", "nome", "o nome do projeto/atividade como a tabela o guarda"},
    {"RECTAB.NOMRE", "D002A.csv", "nome", "o nome da natureza como a tabela de naturezas o guarda"},
    // CAM03: a credit of none of the kinds, on a line of neither special nor extraordinary credit,
    // has an empty kind.
    {"DESALD.IE", "CAM03.csv", "tipo_credito", "crédito de nenhum dos tipos: tipo vazio"},
    {"DESDIS.CREDITO", "CAM03.csv", "tipo_credito", "crédito de nenhum dos tipos: tipo vazio"},
    // D002A: a deduction the budget did not forecast counts as 0, as a sum over nothing is 0,00.
    {"RECORC_DEDUCOES.VALOR", "D002A.csv", "valor", "dedução sem valor previsto conta 0", "0,00"},
    // CAM06: an advance without a rendering date is in analysis, whatever it returned.
    {"DESPESAD.DTPRESTACAO", "CAM06.csv", "situacao", "sem data da prestação de contas: em análise", "Em Analise"},
};

const char *textoDe(QList<QByteArray> &guarda, const QString &t) {
    guarda << t.toUtf8();
    return guarda.back().constData();
}

} // namespace

const std::vector<VazioPermitido> &FamiliaIN52::vaziosPermitidos() const {
    static const std::vector<VazioPermitido> tabela = [] {
        std::vector<VazioPermitido> out(std::begin(kVazios), std::end(kVazios));
        // A typed item writes what the user typed: an empty cell is an empty field, a number or a date
        // left out is written empty, a text as typed or normalised.
        static QList<QByteArray> guarda;
        for (const in52::MembroIN52 &m : in52::MembrosIN52())
            for (const in52::CampoRegistro &c : m.registro) {
                TipoCampo tipo = TipoCampo::Texto;
                for (const in52::CampoMembro &cm : m.campos)
                    if (cm.nome == c.nome)
                        tipo = cm.tipo;
                const char *regra = tipo == TipoCampo::Data ? "uma data vazia é um campo vazio"
                                    : tipo == TipoCampo::Texto || tipo == TipoCampo::TextoVariavel
                                        ? "o texto como digitado"
                                        : "um número vazio é um campo vazio";
                // The consolidated table and each unit's or entity's ("CAM21.XML", "CAM210201.XML").
                const QString tabela = porEntidade(m) ? m.codigo + QStringLiteral("*.XML") : m.arquivo;
                out.push_back({textoDe(guarda, tabela + u'.' + c.nome), textoDe(guarda, m.codigo + QStringLiteral(".csv")),
                               textoDe(guarda, c.nome.toLower()), regra});
            }
        return out;
    }();
    return tabela;
}

QString FamiliaIN52::foraDaRelacao(const QString &tipo, const QString &tabela) const {
    struct Fora {
        const char *tipo;
        const char *tabela;
        const char *porque;
    };
    static const Fora kFora[] = {
        // The journal book: where the Part's own rule moves a line, the line's id moves with it.
        {"nulo", "CONDIA_TCE.UE", "lançamento sem unidade é do Tesouro: suas linhas e seu número vão com ele"},
        {"nulo1", "CONDIA_TCE.UE", "lançamento sem unidade é do Tesouro: suas linhas e seu número vão com ele"},
        {"vazio", "CONDIA_TCE.UE", "lançamento sem unidade é do Tesouro: suas linhas e seu número vão com ele"},
        {"brancos", "CONDIA_TCE.UE", "lançamento sem unidade é do Tesouro: suas linhas e seu número vão com ele"},
        {"nulo1", "TABUNIDADE.COD_TESOURO", "o Tesouro é a primeira unidade marcada: tirada a marca, é a seguinte"},
        {"nulo", "CONDIA_TCE.EVENTO", "sem evento, as linhas são um lançamento à parte (NC), numerado à parte"},
        {"nulo1", "CONDIA_TCE.EVENTO", "sem evento, as linhas são um lançamento à parte (NC), numerado à parte"},
        {"nulo", "CONDIA_TCE.CHAVE", "sem chave, as linhas são um lançamento à parte (NC), numerado à parte"},
        {"nulo1", "CONDIA_TCE.CHAVE", "sem chave, as linhas são um lançamento à parte (NC), numerado à parte"},
        {"nulo", "CONDIA_TCE.IE", "sem tipo de lançamento, as linhas são um lançamento à parte, numerado à parte"},
        {"nulo1", "CONDIA_TCE.IE", "sem tipo de lançamento, as linhas são um lançamento à parte, numerado à parte"},
        // The book sums an entry's rows by account and by each of these: one row without the value
        // is a line of its own beside the others' line, the entry's sums kept.
        {"nulo1", "CONDIA_TCE.CDCATEC", "linha à parte para a linha sem natureza, somas mantidas"},
        {"nulo1", "CONDIA_TCE.CODRE", "linha à parte para a linha sem natureza, somas mantidas"},
        {"nulo1", "CONDIA_TCE.NDOC", "linha à parte para a linha sem documento, somas mantidas"},
        {"nulo1", "CONDIA_TCE.FORN_IDENT", "linha à parte para a linha sem credor, somas mantidas"},
        {"nulo1", "CONDIA_TCE.BANCO", "linha à parte para a linha sem banco, somas mantidas"},
        {"nulo1", "CONDIA_TCE.AGENCIA", "linha à parte para a linha sem agência, somas mantidas"},
        {"nulo1", "CONDIA_TCE.DVAGENCIA", "linha à parte para a linha sem dígito, somas mantidas"},
        {"nulo1", "CONDIA_TCE.CONTA_XML", "linha à parte para a linha sem conta, somas mantidas"},
        {"nulo1", "CONDIA_TCE.DVCONTA_XML", "linha à parte para a linha sem dígito, somas mantidas"},
        {"nulo1", "CONDIA_TCE.EVTCE", "linha à parte para a linha sem evento, somas mantidas"},
        {"nulo1", "CONDIA_TCE.RECEIT", "linha à parte para a linha sem receita, somas mantidas"},
        // CAM02: the voluntary transfers received are the agreements of kind 2; their situation
        // follows the commitments that name the agreement. An agreement is one row, known by its number.
        {"nulo", "CADCONV.TIPO", "transferência recebida é o convênio de tipo 2: sem o tipo, é outro convênio"},
        {"nulo1", "CADCONV.TIPO", "transferência recebida é o convênio de tipo 2: sem o tipo, é outro convênio"},
        {"vazio", "CADCONV.TIPO", "transferência recebida é o convênio de tipo 2: sem o tipo, é outro convênio"},
        {"brancos", "CADCONV.TIPO", "transferência recebida é o convênio de tipo 2: sem o tipo, é outro convênio"},
        {"nulo", "DESPES.CONVENIO", "a situação segue os empenhos que nomeiam o convênio"},
        {"nulo1", "DESPES.CONVENIO", "a situação segue os empenhos que nomeiam o convênio"},
        {"divide", "CADCONV", "o convênio é uma linha, conhecida pelo número: dividido, seriam dois convênios"},
        // CAM06: an advance is a commitment of kind AD that reinforces no other (REFORCO empty
        // counting as N); its returns are the commitments that point back at it. A commitment is one
        // row, known by its number: split, it is two advances, not one.
        {"nulo", "DESPES.TPEM", "adiantamento é o empenho de tipo AD: sem o tipo, é outro empenho"},
        {"nulo1", "DESPES.TPEM", "adiantamento é o empenho de tipo AD: sem o tipo, é outro empenho"},
        {"vazio", "DESPES.TPEM", "adiantamento é o empenho de tipo AD: sem o tipo, é outro empenho"},
        {"brancos", "DESPES.TPEM", "adiantamento é o empenho de tipo AD: sem o tipo, é outro empenho"},
        {"nulo", "DESPES.REFORCO", "reforço vazio conta como N: o empenho é um adiantamento seu"},
        {"nulo1", "DESPES.REFORCO", "reforço vazio conta como N: o empenho é um adiantamento seu"},
        {"vazio", "DESPES.REFORCO", "reforço vazio conta como N: o empenho é um adiantamento seu"},
        {"brancos", "DESPES.REFORCO", "reforço vazio conta como N: o empenho é um adiantamento seu"},
        {"nulo", "DESPES.PKEMPA", "a devolução é o empenho que aponta o adiantamento: sem o vínculo, não é dele"},
        {"nulo1", "DESPES.PKEMPA", "a devolução é o empenho que aponta o adiantamento: sem o vínculo, não é dele"},
        {"divide", "DESPES", "o empenho é uma linha, conhecida pelo número: dividido, seriam dois empenhos"},
        // An allocation is the budget line's register, one row known by its FICHA: two rows of one
        // FICHA are the register stored twice (read once), not an amount split.
        {"divide", "DESDIS", "a ficha é o cadastro da dotação, uma linha conhecida pela FICHA: duas são o cadastro repetido"},
        {"divide", "RECDIS", "a ficha de receita é o cadastro da previsão, uma linha pela FICHA: duas são o cadastro repetido"},
        // BO01: the accounting database's RECEITA_NIVEL takes a forecast not given as 0.
        {"nulo", "RECDIS.ORCADA", "previsão não informada é 0 para o RECEITA_NIVEL do banco"},
        {"nulo1", "RECDIS.ORCADA", "previsão não informada é 0 para o RECEITA_NIVEL do banco"},
        // CAM03: a credit without kind takes the kind of its line (special, extraordinary) or none.
        {"nulo", "DESALD.IE", "crédito sem tipo: o da ficha (especial, extraordinário) ou nenhum"},
        {"nulo1", "DESALD.IE", "crédito sem tipo: o da ficha (especial, extraordinário) ou nenhum"},
        // CAM23: the stock's mode (by sector, or one stock when not given), the services left out
        // (TIPOPRO 'S'), and a product's stock one row per entity and product.
        {"nulo", "CADCLI.ESTOQUE_SETOR", "sem o modo do estoque, é estoque único"},
        {"nulo", "CADEST.TIPOPRO", "produto de serviço (S) fica fora: sem o tipo, é bem de consumo"},
        {"vazio", "CADEST.TIPOPRO", "produto de serviço (S) fica fora: sem o tipo, é bem de consumo"},
        {"brancos", "CADEST.TIPOPRO", "produto de serviço (S) fica fora: sem o tipo, é bem de consumo"},
        {"divide", "ESTOQUE", "o estoque é uma linha por entidade e produto: dividido, é o cadastro repetido"},
        // CAM01: a code that comes with two names has two rows; its names made alike, one.
        {"nulo", "RECTAB.NOMRE", "código com dois nomes tem duas linhas: nomes iguais, uma"},
        {"vazio", "RECTAB.NOMRE", "código com dois nomes tem duas linhas: nomes iguais, uma"},
        {"brancos", "RECTAB.NOMRE", "código com dois nomes tem duas linhas: nomes iguais, uma"},
        // CAM01: a deduction is the receipt that names the allocation it reduces.
        {"nulo", "RECEIT.FICHADEDUZ", "dedução é o lançamento que aponta a ficha deduzida: sem ela, é receita"},
        {"nulo1", "RECEIT.FICHADEDUZ", "dedução é o lançamento que aponta a ficha deduzida: sem ela, é receita"},
        // The agency and the account are joined to their digit with a dash whatever the digit holds.
        {"nulo", "CONDIA_TCE.DVAGENCIA", "agência e dígito unidos por um traço, o dígito como informado"},
        {"vazio", "CONDIA_TCE.DVAGENCIA", "agência e dígito unidos por um traço, o dígito como informado"},
        {"brancos", "CONDIA_TCE.DVAGENCIA", "agência e dígito unidos por um traço, o dígito como informado"},
        {"nulo", "CONDIA_TCE.DVCONTA_XML", "conta e dígito unidos por um traço, o dígito como informado"},
        {"vazio", "CONDIA_TCE.DVCONTA_XML", "conta e dígito unidos por um traço, o dígito como informado"},
        {"brancos", "CONDIA_TCE.DVCONTA_XML", "conta e dígito unidos por um traço, o dígito como informado"},
    };
    for (const Fora &f : kFora)
        if (tipo == QLatin1String(f.tipo) && tabela == QLatin1String(f.tabela))
            return QString::fromUtf8(f.porque);
    return {};
}

bool FamiliaIN52::avisoExplica(const QString &arquivo) const {
    // The journal book is written whatever the entries hold and names what it left out; the imports
    // fill the grid with what they find and name what they could not take.
    // The computed and budget balance files are written by their rule and name the rows it left out.
    static const QStringList kComNomeados{"CAM01.csv", "CAM22.csv", "CAM23.csv", "CAM02.csv", "CAM03.csv", "CAM06.csv", "D002A.csv",
                                          "D002B.csv", "D006.csv",  "D011.csv",  "BO01.csv",  "BO02.csv",  "BO03.csv",
                                          "BO04.csv"};
    return arquivo.endsWith(QLatin1String("livro_diario.csv")) || kComNomeados.contains(arquivo);
}

} // namespace relacoesin52
