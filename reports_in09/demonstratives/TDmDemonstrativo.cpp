/*
 * Supplies what the demonstratives have in common: the printed header, the SQL conditions and term
 * query, and the RTF of the built-in letters. A member's constructor starts from
 * LayoutDemonstrativo and adds its own bands; at printing it fills the header through Logo,
 * Entidade and Titulos and ends with ImprimeAnual. Those steps find components by name, so a name
 * changed in the layout must change in the step that fills it too.
 */
#include "reports_in09/demonstratives/TDmDemonstrativo.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "platform/report/Rtf.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

using namespace vesko::report;

// The pipelines take the addresses of the two queries, which the class declares first, so the
// queries are built before them and destroyed after them.
TDmDemonstrativo::TDmDemonstrativo(MembroRelatorio membro)
    : TDmRelatorioIN09(std::move(membro)), qrLogo(QStringLiteral("qrLogo"), &DM->Conexao),
      qrCliente(QStringLiteral("qrCliente"), &DM->Conexao), m_ppDBLogo(QStringLiteral("ppDBLogo"), &qrLogo),
      m_ppDBCliente(QStringLiteral("ppDBCliente"), &qrCliente) {
    qrLogo.setSQL(QStringLiteral("select * from logo"));
    qrCliente.setSQL(QStringLiteral("select * from cadcli"));
    relatorio.setDataSource(QStringLiteral("ppDBLogo"), &m_ppDBLogo);
    relatorio.setDataSource(QStringLiteral("ppDBCliente"), &m_ppDBCliente);
}

QString TDmDemonstrativo::PeriodoAnual() {
    return QStringLiteral("1 - Janeiro - Dezembro");
}

// The entity is no argument: CodEmpresa is read at the moment of the call, while group and code
// come from the caller.
FiltroRelatorio TDmDemonstrativo::CondicoesVinculo(const QString &entidade, const QString &grupo,
                                                   const QString &codigo, const QString &VinG, const QString &VinC,
                                                   const QString &parametros) {
    FiltroRelatorio f(parametros);
    f.Entidade(entidade, CodEmpresa);
    f.Texto(grupo, VinG);
    f.Texto(codigo, VinC);
    return f;
}

// The alias must bring its own dot: "DC." gives DC.EMPRESA, DC.VINGRUPO and DC.VINCODIGO.
FiltroRelatorio TDmDemonstrativo::CondicoesConta(const QString &alias, const QString &parametros,
                                                 const QString &VinG, const QString &VinC) {
    return CondicoesVinculo(alias + QStringLiteral("EMPRESA"), alias + QStringLiteral("VINGRUPO"),
                            alias + QStringLiteral("VINCODIGO"), VinG, VinC, parametros);
}

// RDB$DATABASE is Firebird's one-row system table, so the statement returns one row even when no
// posting matches. SALDO is then null, because a SUM over no rows is null, and the caller has to
// turn it into zero. FIRST 1 keeps each subselect to a single value if CADCLI holds several rows.
// Postings dated on DTFIM itself count.
QString TDmDemonstrativo::SqlTermo(const QString &contas, const FiltroRelatorio &condicoes) {
    return QStringLiteral("SELECT (SELECT FIRST 1 CID FROM CADCLI) AS CIDADE, (SELECT FIRST 1 CLNT1 FROM CADCLI) AS NOME, "
                          "(SELECT FIRST 1 TESN FROM CADCLI) AS TESO, (SELECT FIRST 1 SECN FROM CADCLI) AS SEC1, "
                          "(SELECT FIRST 1 MEXER FROM CADCLI) AS ANO, "
                          // A posting with only one side filled still counts on the other as zero.
                          "(SELECT SUM(COALESCE(ORDCAI.CREDI, 0)) - SUM(COALESCE(ORDCAI.DEBIT, 0)) FROM ORDCAI "
                          // An account kept twice in its register counts once, as its first registered row.
                          "INNER JOIN DESCON ON DESCON.PK_DESCON = (SELECT MIN(DESCON_1.PK_DESCON) FROM DESCON "
                          "DESCON_1 WHERE DESCON_1.CONTA = ORDCAI.CONTA) WHERE ") +
           contas + QStringLiteral(" AND ORDCAI.DTLAN <= :DTFIM") + condicoes.E() +
           QStringLiteral(") AS SALDO FROM RDB$DATABASE");
}

QString TDmDemonstrativo::Cliente(const QString &campo) {
    // Opened at the first request and left open, so later calls read the same record; an empty
    // table gives an empty text instead of a field read without a row.
    if (!qrCliente.Active())
        qrCliente.Open();
    return qrCliente.IsEmpty() ? QString() : qrCliente.FieldByName(campo)->AsString();
}

void MostraLogo(vesko::data::TFDQuery &qrLogo, ReportLayout &layout) {
    // Reopened at each call, so a change in the logo table takes effect at the next printing.
    qrLogo.Close();
    qrLogo.Open();
    const bool mostra = !qrLogo.IsEmpty() && qrLogo.FieldByName(u"MOSTRA")->AsString() == QLatin1String("S");
    // A layout that no longer holds the image, for instance after editing, is passed over.
    if (Component *c = layout.find(QStringLiteral("ppDBImage1")))
        c->visible = mostra;
}

void TDmDemonstrativo::Logo() {
    MostraLogo(qrLogo, relatorio.layout);
}

void TDmDemonstrativo::Entidade(const QString &nomeEntidade) {
    DefineTexto(QStringLiteral("cli"), !nomeEntidade.isEmpty() ? nomeEntidade : Cliente(QStringLiteral("CLNT1")));
}

void TDmDemonstrativo::Titulos(const QString &tit1, const QString &tit2) {
    DefineTexto(QStringLiteral("Tit1"), tit1);
    DefineTexto(QStringLiteral("Tit2"), tit2);
}

// The file name goes through as the member gave it and the period is fixed, so printing for
// another date keeps both.
void TDmDemonstrativo::ImprimeAnual() {
    ImprimeCopia(membro().pdf, PeriodoAnual());
}

QString AnexoI() {
    return QStringLiteral("ANEXO I - Demonstrativos");
}

QString AnexoII() {
    return QStringLiteral("ANEXO II - Demonstrativos");
}

ReportLayout LayoutDemonstrativo(const QString &nome, const QString &anexo, Paper papel, Orientation orientacao) {
    ReportLayout l;
    l.name = nome;
    l.page.paper = papel;
    l.page.orientation = orientacao;
    l.page.marginLeft = l.page.marginRight = 10;
    l.page.marginTop = l.page.marginBottom = 10;
    l.noData = NoDataBehaviour::BlankReport;
    // Read after paper, orientation and margins, on which it depends: A4 portrait with 10 mm at
    // each side leaves 190 mm.
    const double w = l.page.printableWidth();

    Band &h = l.pageHeader;
    h.height = CabecalhoAltura;
    Component logo = dbImage(QStringLiteral("ppDBImage1"), {0, 0, 22, 22}, QStringLiteral("ppDBLogo"),
                             QStringLiteral("LOGO"));
    logo.visible = false;
    h.add(logo);
    // The caption starts 2 mm after the 22 mm logo and ends where the page number begins: with w =
    // 190 it covers 24 to 140, the page number 140 to 190.
    h.add(label(QStringLiteral("ppLabelIN"), {24, 0, w - 74, 5}, QStringLiteral("Instrução Normativa- TCE/MA Nº 009/2005"),
                font(8, true)));
    h.add(systemField(QStringLiteral("ppPagina"), {w - 50, 0, 50, 5}, SystemField::PageNofM, {}, Align::Right, font(8)));
    h.add(label(QStringLiteral("lbAnexo"), {24, 5, w - 24, 5}, anexo, font(9, true)));
    h.add(label(QStringLiteral("Tit1"), {0, 12, w, 6}, QString(), font(12, true), Align::Center));
    Component &cliente =
        h.add(label(QStringLiteral("cli"), {0, 19, w, 6}, QString(), font(11, true), Align::Center));
    cliente.keepWhole = true;
    h.add(label(QStringLiteral("Tit2"), {0, 26, w, 6}, QString(), font(10, true), Align::Center));
    h.add(line(QStringLiteral("lnCabecalho"), {0, CabecalhoAltura - 2, w, 1}));
    return l;
}

QString TextoRico(const QList<ParagrafoTexto> &paragrafos) {
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QFont base(QStringLiteral("Arial"));
    base.setPointSizeF(11);
    doc.setDefaultFont(base);
    bool primeiro = true;
    for (const ParagrafoTexto &p : paragrafos) {
        QTextBlockFormat bloco;
        switch (p.alinhamento) {
        case Align::Left: bloco.setAlignment(Qt::AlignLeft); break;
        case Align::Center: bloco.setAlignment(Qt::AlignHCenter); break;
        case Align::Right: bloco.setAlignment(Qt::AlignRight); break;
        case Align::Justify: bloco.setAlignment(Qt::AlignJustify); break;
        }
        QTextCharFormat letra;
        letra.setFont(base);
        // Set after setFont, which would otherwise overwrite the weight with that of the base
        // font.
        letra.setFontWeight(p.negrito ? QFont::Bold : QFont::Normal);
        // A new document already has one empty block, which the first paragraph takes over;
        // inserting a block here would leave an empty line at the top.
        if (primeiro) {
            cursor.setBlockFormat(bloco);
            cursor.setBlockCharFormat(letra);
            primeiro = false;
        } else {
            // An empty line between paragraphs: the rich text keeps it wherever the user edits it.
            cursor.insertBlock(bloco, letra);
            cursor.insertBlock(bloco, letra);
        }
        // Empty parts are kept, so "a\n\nb" gives three items and prints a blank line between a
        // and b.
        const QStringList linhas = p.texto.split(QLatin1Char('\n'));
        for (int i = 0; i < linhas.size(); ++i) {
            // A line separator breaks the line inside the same block, so the paragraph keeps one
            // alignment and gets no empty line between its lines.
            if (i > 0)
                cursor.insertText(QString(QChar::LineSeparator), letra);
            cursor.insertText(linhas.at(i), letra);
        }
    }
    return QString::fromLatin1(documentToRtf(doc));
}

// `altura` is the starting height, which stretching can exceed. `mailMerge` is true for a text
// with fields between angle brackets and false for plain text such as the letter of I.
Component RichTextDemonstrativo(const QString &nome, double largura, double altura, const QString &rtf,
                                bool mailMerge) {
    Component c;
    c.kind = ComponentKind::RichText;
    c.name = nome;
    c.rect = QRectF(0, 0, largura, altura);
    c.text = rtf;
    c.font = font(11);
    c.wordWrap = c.stretch = true;
    c.mailMerge = mailMerge;
    return c;
}
