// The shapes of the IN 52/2017 files written from the accounting database (BO01 to BO04, D002A,
// D002B, D006, D011, CAM02, CAM03, CAM06), on a fiscal year of their own (2026) so that the SINC
// and record-file checks keep their databases: a revenue nature on one to three allocations of one
// to three receipts, its title with "|", CR LF or at full length, its code stored blank-padded; a
// deduction on one to three rows; a budget line of one to three allocations of one programme and
// project, with one to three commitments, liquidations, payments and credits each, now and then a
// second unit running the same project; payable remainders of earlier years on one to three rows;
// agreements of type 2 with one to three commitments and renderings, now and then two of the same
// terms; credits of one decree posted on one to three rows; advances with one to three payments,
// renderings and returns. In the odd seeds, now and then, an amount, a date or a code these files
// read is NULL or blank: the file must name it and be kept back.
#include "support/hostil/BancoHostil.h"

namespace vesko::test::hostil {

namespace {

const QString kNulo = QStringLiteral("NULL");
constexpr int kAno = 2026;

bool falta(Semeador &s, int vezes) {
    return s.semente() % 2 == 1 && s.umaEm(vezes);
}

// NULL one time in `vezes` in the odd seeds, else the value.
QString talvez(Semeador &s, const QString &valor, int vezes = 12) {
    return falta(s, vezes) ? kNulo : valor;
}

// A code: now and then blank-padded (the suite's fixed-width columns), in the odd seeds now and then
// NULL or blanks only.
QString codigo(Semeador &s, const QString &valor, int vezes = 14) {
    if (falta(s, vezes))
        return s.umDe({kNulo, QStringLiteral("''"), QStringLiteral("'   '")});
    return s.umaEm(4) ? QStringLiteral("'%1  '").arg(valor) : QStringLiteral("'%1'").arg(valor);
}

// A title or object: "|", CR LF, the column's full width, or plain.
QString texto(Semeador &s, int largura) {
    return s.umDe({QStringLiteral("'TITULO | COM BARRA'"),
                   QStringLiteral("'LINHA UM' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'LINHA DOIS'"),
                   QStringLiteral("'%1'").arg(QString(largura, u'T')), QStringLiteral("'TÍTULO SIMPLES'")});
}

QString dia(Semeador &s, int ano = kAno) {
    return QStringLiteral("DATE '%1-%2-%3'")
        .arg(ano)
        .arg(1 + s.sorteia(12), 2, 10, QLatin1Char('0'))
        .arg(1 + s.sorteia(28), 2, 10, QLatin1Char('0'));
}

QString digitos(Semeador &s, int n) {
    QString d;
    for (int i = 0; i < n; ++i)
        d += QChar(u'0' + s.sorteia(10));
    return d;
}

// An amount, now and then negative (a reversal, an annulment).
QString valorComSinal(Semeador &s) {
    const QString v = s.valor();
    return s.umaEm(6) ? u'-' + v : v;
}

// A revenue nature of ten digits, in the form the suite kept up to 2022 ("1112.50.0.1.00") or the
// form of 2023 on ("1.1.1.2.50.0.1.00").
QString natureza(Semeador &s) {
    const QString d = QStringLiteral("1") + digitos(s, 9);
    if (s.umaEm(2))
        return d.left(4) + u'.' + d.mid(4, 2) + u'.' + d.mid(6, 1) + u'.' + d.mid(7, 1) + u'.' + d.mid(8, 2);
    return QStringList{d.mid(0, 1), d.mid(1, 1), d.mid(2, 1), d.mid(3, 1), d.mid(4, 2), d.mid(6, 1), d.mid(7, 1),
                       d.mid(8, 2)}
        .join(u'.');
}

void receitaEmFichas(Semeador &s) {
    const QString codre = natureza(s);
    s.sql(QStringLiteral("INSERT INTO RECTAB (PK_RECTAB, CODRE, NOME, NOMRE, TIPO, VALIDO) VALUES (%1, '%2', %3, %3, 'A', 'S')")
              .arg(s.chave())
              .arg(codre, texto(s, 200)));
    for (int f = s.filhos(); f > 0; --f) {
        const qint64 ficha = s.chave();
        s.sql(QStringLiteral("INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE, ORCADA) VALUES (%1, %1, %2, 'N', %3, %4)")
                  .arg(ficha)
                  .arg(1 + s.sorteia(2))
                  .arg(s.umaEm(4) ? QStringLiteral("'%1  '").arg(codre) : QStringLiteral("'%1'").arg(codre),
                       talvez(s, s.valor())));
        for (int r = s.filhos(); r > 0; --r)
            s.sql(QStringLiteral("INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, HISTO) VALUES (%1, %1, %2, %3, %4, %5)")
                      .arg(s.chave())
                      .arg(ficha)
                      .arg(dia(s), talvez(s, valorComSinal(s)), texto(s, 400)));
    }
}

void deducaoEmLinhas(Semeador &s) {
    const QString codre = natureza(s);
    s.sql(QStringLiteral("INSERT INTO RECTAB (PK_RECTAB, CODRE, NOME, NOMRE, TIPO) VALUES (%1, '%2', %3, %3, 'A')")
              .arg(s.chave())
              .arg(codre, texto(s, 200)));
    for (int r = s.filhos(); r > 0; --r)
        s.sql(QStringLiteral("INSERT INTO RECORC_DEDUCOES (PK_RECORC_DEDUCOES, FICHA, CODRE, VALOR) VALUES (%1, %1, '%2', %3)")
                  .arg(s.chave())
                  .arg(codre, talvez(s, s.valor())));
}

// The expense categories the shapes use, each stored once.
const char *const kCategorias[][6] = {{"3.3.90.30.00", "3", "3", "90", "30", "00"},
                                      {"3.1.90.11.00", "3", "1", "90", "11", "00"},
                                      {"4.4.90.52.00", "4", "4", "90", "52", "00"},
                                      {"3.3.90.39.00", "3", "3", "90", "39", "00"}};

void categorias(Semeador &s) {
    int i = 0;
    for (const auto &c : kCategorias)
        s.sql(QStringLiteral("INSERT INTO TABCATEC (PK_TABCATEC, CATEC, NOME, DESCRICAO, CATEGORIA, GRUPO, MODALIDADE, "
                             "ELEMENTO, DESDOBRO) SELECT %1, '%2', 'CATEGORIA %2', 'CATEGORIA %2', '%3', '%4', '%5', '%6', "
                             "'%7' FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM TABCATEC WHERE CATEC = '%2')")
                  .arg(990000 + ++i)
                  .arg(QLatin1String(c[0]), QLatin1String(c[1]), QLatin1String(c[2]), QLatin1String(c[3]),
                       QLatin1String(c[4]), QLatin1String(c[5])));
}

// A unit of its own: its local code and the court's code of the unit.
QString unidade(Semeador &s) {
    const qint64 pk = s.chave();
    const QString codlo = QStringLiteral("U%1").arg(pk);
    s.sql(QStringLiteral("INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, NOME, CODAUDESP) VALUES (%1, '%2', 'UNIDADE %1', %3)")
              .arg(pk)
              .arg(codlo, talvez(s, QString::number(pk % 1000000), 16)));
    return codlo;
}

void liquidacoesEPagamentos(Semeador &s, qint64 pkemp, qint64 ficha) {
    for (int l = s.sorteia(4); l > 0; --l) {
        s.sql(QStringLiteral("INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (%1, %2, %3, %4, %5, %6)")
                  .arg(s.chave())
                  .arg(pkemp)
                  .arg(l)
                  .arg(ficha)
                  .arg(dia(s), talvez(s, s.valor(), 16)));
        for (int p = s.sorteia(3); p > 0; --p)
            s.sql(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, ORDPG, PKEMP, NUMSUB, DTLAN, VALOR) "
                                 "VALUES (%1, %1, %2, %3, %4, %5)")
                      .arg(s.chave())
                      .arg(pkemp)
                      .arg(l)
                      .arg(dia(s), talvez(s, s.valor(), 16)));
    }
}

// One programme and project of a unit on one to three allocations (their categories and kinds of
// credit drawn), each with one to three commitments and zero to two credits; one time in three one
// allocation belongs to a second unit running the same project.
void dotacaoComEmpenhos(Semeador &s) {
    categorias(s);
    const QString codlo = unidade(s);
    const QString outra = s.umaEm(3) ? unidade(s) : codlo;
    const qint64 pkProjeto = s.chave();
    const QString projativ = QString::number(pkProjeto % 10000000);
    s.sql(QStringLiteral("INSERT INTO TABPROJATIV (PK_TABPROJATIV, PROJATIV, NOME) VALUES (%1, '%2', %3)")
              .arg(pkProjeto)
              .arg(projativ, texto(s, 200)));
    const QString funcao = codigo(s, digitos(s, 2)), subfuncao = codigo(s, digitos(s, 3)),
                  programa = codigo(s, digitos(s, 4));
    for (int f = s.filhos(); f > 0; --f) {
        const qint64 ficha = s.chave();
        const auto &c = kCategorias[s.sorteia(4)];
        const QString catec = falta(s, 16) ? kNulo : QStringLiteral("'%1'").arg(QLatin1String(c[0]));
        s.sql(QStringLiteral("INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, "
                             "PROJATIV, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, DOTAC, CREDITO) VALUES "
                             "(%1, %1, %2, 'N', '%3', %4, %5, %6, '%7', %8, '%9', '%10', '%11', '%12', '%13', %14, '%15')")
                  .arg(ficha)
                  .arg(1 + s.sorteia(2))
                  .arg(f == 1 ? outra : codlo, funcao, subfuncao, programa, projativ, catec, QLatin1String(c[1]),
                       QLatin1String(c[2]), QLatin1String(c[3]))
                  .arg(QLatin1String(c[4]), QLatin1String(c[5]), talvez(s, s.umaEm(5) ? QStringLiteral("0") : s.valor()),
                       s.umDe({QStringLiteral("OR"), QStringLiteral("ES"), QStringLiteral("EX"), QStringLiteral("SU")})));
        for (int e = s.filhos(); e > 0; --e) {
            const qint64 pkemp = s.chave();
            s.sql(QStringLiteral("INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM) VALUES "
                                 "(%1, %1, %2, %1, %3, %4, 'OR')")
                      .arg(pkemp)
                      .arg(ficha)
                      .arg(dia(s), talvez(s, valorComSinal(s))));
            liquidacoesEPagamentos(s, pkemp, ficha);
        }
        for (int a = s.sorteia(3); a > 0; --a)
            s.sql(QStringLiteral("INSERT INTO DESALD (PK_DESALD, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (%1, %2, %3, '%4', %5, %6)")
                      .arg(s.chave())
                      .arg(ficha)
                      .arg(dia(s))
                      .arg(s.chave())
                      .arg(1 + s.sorteia(3))
                      .arg(talvez(s, valorComSinal(s), 16)));
    }
}

// Payable remainders of the two years before, processed or not, on one to three commitments with
// their liquidations and payments of the year and now and then a cancellation.
void restosEmEmpenhos(Semeador &s) {
    categorias(s);
    const qint64 ficha = s.chave();
    s.sql(QStringLiteral("INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, RPROC, DOTAC) VALUES (%1, %1, %2, 'N', '%3', 0)")
              .arg(ficha)
              .arg(1 + s.sorteia(2))
              .arg(s.umaEm(2) ? QStringLiteral("N") : QStringLiteral("S")));
    const QString catec = QLatin1String(kCategorias[s.sorteia(4)][0]);
    for (int e = s.filhos(); e > 0; --e) {
        const qint64 pkemp = s.chave();
        const bool cancelamento = s.umaEm(4);
        s.sql(QStringLiteral("INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CATEC_ANT, CODLO_ANT) "
                             "VALUES (%1, %1, %2, %1, %3, %4, 'OR', '%5', '0201')")
                  .arg(pkemp)
                  .arg(ficha)
                  .arg(cancelamento ? dia(s) : dia(s, kAno - 1 - s.sorteia(2)),
                       talvez(s, cancelamento ? u'-' + s.valor() : s.valor()), catec));
        liquidacoesEPagamentos(s, pkemp, ficha);
    }
}

QString documento(Semeador &s) {
    return s.umDe({QStringLiteral("'12.345.678/0001-90'"), QStringLiteral("'98765432000110'"),
                   QStringLiteral("'529.982.247-25'")});
}

// An agreement of type 2 between two parties (the granting one without CNPJ now and then), with
// zero to three commitments and their renderings; one time in five a second agreement of the same
// terms, parties and day.
void convenio(Semeador &s) {
    const qint64 favorecido = s.chave(), concedente = s.chave();
    s.sql(QStringLiteral("INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (%1, %1, 'FAVORECIDO', %2)")
              .arg(favorecido)
              .arg(talvez(s, documento(s), 14)));
    s.sql(QStringLiteral("INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (%1, %1, 'CONCEDENTE', %2)")
              .arg(concedente)
              .arg(s.umDe({documento(s), kNulo, QStringLiteral("'   '")})));
    const QString valor = talvez(s, s.valor()), objeto = texto(s, 200), data = talvez(s, dia(s, kAno - s.sorteia(2)), 14),
                  fim = talvez(s, dia(s, kAno + 1), 14);
    for (int c = s.umaEm(5) ? 2 : 1; c > 0; --c) {
        const qint64 convenio = s.chave();
        s.sql(QStringLiteral("INSERT INTO CADCONV (PK_CADCONV, CONVENIO, EMPRESA, TIPO, CODIF, CODIF_CONC, VALOR, NOME, DATA, "
                             "DTVENC) VALUES (%1, %1, %2, '2', %3, %4, %5, %6, %7, %8)")
                  .arg(convenio)
                  .arg(1 + s.sorteia(2))
                  .arg(favorecido)
                  .arg(concedente)
                  .arg(valor, objeto, data, fim));
        for (int e = s.sorteia(4); e > 0; --e) {
            const qint64 pkemp = s.chave();
            s.sql(QStringLiteral("INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CONVENIO) VALUES "
                                 "(%1, %1, %1, %1, %2, 0, 'OR', %3)")
                      .arg(pkemp)
                      .arg(dia(s))
                      .arg(convenio));
            for (int p = s.sorteia(3); p > 0; --p)
                s.sql(QStringLiteral("INSERT INTO DESPESPRESTACAO (PK_DESPESPRESTACAO, PKEMP, DATA) VALUES (%1, %2, %3)")
                          .arg(s.chave())
                          .arg(pkemp)
                          .arg(dia(s)));
        }
    }
}

// The credits of one decree on an allocation of its own, posted on one to three rows of one day.
void creditosDeUmDecreto(Semeador &s) {
    const qint64 ficha = s.chave();
    s.sql(QStringLiteral("INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, DOTAC, CREDITO) VALUES (%1, %1, %2, 'N', %3, '%4')")
              .arg(ficha)
              .arg(1 + s.sorteia(2))
              .arg(talvez(s, s.umaEm(3) ? QStringLiteral("0") : s.valor()),
                   s.umDe({QStringLiteral("OR"), QStringLiteral("ES"), QStringLiteral("EX")})));
    const QString decreto = falta(s, 14) ? kNulo : QStringLiteral("'%1'").arg(s.chave());
    const QString data = dia(s);
    const int ie = 1 + s.sorteia(4);
    for (int r = s.filhos(); r > 0; --r)
        s.sql(QStringLiteral("INSERT INTO DESALD (PK_DESALD, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (%1, %2, %3, %4, %5, %6)")
                  .arg(s.chave())
                  .arg(ficha)
                  .arg(data, decreto)
                  .arg(ie)
                  .arg(talvez(s, s.valor())));
}

// An advance (a reinforcement now and then) with zero to three payments, zero to two renderings and
// zero to two returns, its supplier's document stored with punctuation, bare or blank.
void adiantamento(Semeador &s) {
    const qint64 credor = s.chave(), ficha = s.chave(), pkemp = s.chave();
    s.sql(QStringLiteral("INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (%1, %1, 'SERVIDOR', %2)")
              .arg(credor)
              .arg(s.umDe({documento(s), kNulo, QStringLiteral("''")})));
    s.sql(QStringLiteral("INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA) VALUES (%1, %1, %2, 'N')").arg(ficha).arg(1 + s.sorteia(2)));
    s.sql(QStringLiteral("INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, REFORCO, CODIF, PRODU) VALUES "
                         "(%1, %1, %2, %3, %4, %5, 'AD', %6, %7, %8)")
              .arg(pkemp)
              .arg(ficha)
              .arg(talvez(s, QString::number(pkemp % 100000), 14), dia(s), talvez(s, s.valor()),
                   s.umDe({QStringLiteral("'N'"), kNulo, QStringLiteral("'S'")}))
              .arg(credor)
              .arg(s.umaEm(2) ? QStringLiteral("'%1'").arg(QString(2000, u'F')) : texto(s, 400)));
    for (int p = s.sorteia(4); p > 0; --p)
        s.sql(QStringLiteral("INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, DTPAG) VALUES (%1, %2, %3, %4)")
                  .arg(s.chave())
                  .arg(pkemp)
                  .arg(p)
                  .arg(s.umaEm(4) ? kNulo : dia(s)));
    for (int p = s.sorteia(3); p > 0; --p)
        s.sql(QStringLiteral("INSERT INTO DESPESAD (PK_DESPESAD, PKEMP, DTPRESTACAO) VALUES (%1, %2, %3)")
                  .arg(s.chave())
                  .arg(pkemp)
                  .arg(s.umaEm(3) ? kNulo : dia(s)));
    for (int d = s.sorteia(3); d > 0; --d) {
        const qint64 devolucao = s.chave();
        const QString v = s.valor();
        s.sql(QStringLiteral("INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, VAPAG, TPEM, CODIF, PKEMPA) VALUES "
                             "(%1, %1, %2, %1, %3, -%4, %5, 'AN', %6, %7)")
                  .arg(devolucao)
                  .arg(ficha)
                  .arg(dia(s), v, talvez(s, u'-' + v, 16))
                  .arg(credor)
                  .arg(pkemp));
    }
}

// The year's small fixture was made for the SINC files, which do not read these columns: its budget
// lines get a category and an allocation, so that only the shapes below leave a value out.
void baseCompleta(Semeador &s) {
    s.sql(QStringLiteral("UPDATE DESDIS SET CATEC = '3.3.90.30.00' WHERE CATEC IS NULL"));
    s.sql(QStringLiteral("UPDATE DESDIS SET DOTAC = %1 WHERE DOTAC IS NULL").arg(s.valor()));
}

// A project or a category stored twice (the suite's tables hold no key on the code): about half of
// the projects and of the categories get a second row with the same code, which a line must still
// count once.
void cadastradosDuasVezes(Semeador &s) {
    const int projetos = s.sorteia(2), categorias = s.sorteia(2);
    s.sql(QStringLiteral("INSERT INTO TABPROJATIV (PK_TABPROJATIV, PROJATIV, NOME) SELECT PK_TABPROJATIV + 900000000, "
                         "PROJATIV, NOME FROM TABPROJATIV WHERE MOD(PK_TABPROJATIV, 2) = %1 AND PK_TABPROJATIV < 900000000")
              .arg(projetos));
    s.sql(QStringLiteral("INSERT INTO TABCATEC (PK_TABCATEC, CATEC, NOME, DESCRICAO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
                         "DESDOBRO) SELECT PK_TABCATEC + 900000000, CATEC, NOME, DESCRICAO, CATEGORIA, GRUPO, MODALIDADE, "
                         "ELEMENTO, DESDOBRO FROM TABCATEC WHERE MOD(PK_TABCATEC, 2) = %1 AND PK_TABCATEC < 900000000")
              .arg(categorias));
}

// The categories as the suite keeps them: a TABCATEC row with the parts of its code, which D002B
// joins the allocations' parts on (the fixture's rows have the code alone, so that join never met
// a row), and an allocation's category stored blank-padded to the column's width now and then,
// which the lines must still count with its category.
void categoriasDaBase(Semeador &s) {
    const QString partes = QStringLiteral(
        "CATEGORIA = SUBSTRING(CATEC FROM 1 FOR 1), GRUPO = SUBSTRING(CATEC FROM 3 FOR 1), "
        "MODALIDADE = SUBSTRING(CATEC FROM 5 FOR 2), ELEMENTO = SUBSTRING(CATEC FROM 8 FOR 2), "
        "DESDOBRO = SUBSTRING(CATEC FROM 11 FOR 2)");
    const QString forma = QStringLiteral("CATEC SIMILAR TO '[0-9].[0-9].[0-9]{2}.[0-9]{2}.[0-9]{2}'");
    s.sql(QStringLiteral("UPDATE TABCATEC SET %1 WHERE CATEGORIA IS NULL AND %2").arg(partes, forma));
    s.sql(QStringLiteral("UPDATE DESDIS SET %1 WHERE CATEGORIA IS NULL AND %2").arg(partes, forma));
    s.sql(QStringLiteral("UPDATE DESDIS SET CATEC = CATEC || '   ' WHERE MOD(FICHA, 3) = %1 AND %2")
              .arg(s.sorteia(3))
              .arg(forma));
}

// A unit stored twice under its local code: one time in two with the same court code (one unit,
// which the lines count once); in the odd seeds now and then with another court code (two units
// sharing one CODLO, which must be named and the file kept back).
void unidadeDuasVezes(Semeador &s) {
    const bool outroCodigo = s.semente() % 2 == 1 && s.umaEm(3);
    if (!outroCodigo && !s.umaEm(2))
        return;
    s.sql(QStringLiteral("INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, NOME, CODAUDESP) SELECT PK_TABUNIDADE + 900000000, "
                         "CODLO, NOME, %1 FROM TABUNIDADE WHERE MOD(PK_TABUNIDADE, 3) = %2 AND PK_TABUNIDADE < 900000000 "
                         "AND CODAUDESP IS NOT NULL")
              .arg(outroCodigo ? QStringLiteral("CODAUDESP + 1") : QStringLiteral("CODAUDESP"))
              .arg(s.sorteia(3)));
}

// Each shape two to four times a seed: the files group what the shapes add, and the groups meet.
template <void (*forma)(Semeador &)> void vezes(Semeador &s) {
    for (int i = 2 + s.sorteia(3); i > 0; --i)
        forma(s);
}

const std::vector<Forma> kFormas = {
    {"in52: a base do ano com os valores que os arquivos leem", {QStringLiteral("in52")}, kAno, kAno, &baseCompleta},
    {"in52: receita de 1 a 3 fichas de 1 a 3 lançamentos", {QStringLiteral("in52:D002A"), QStringLiteral("in52:BO01")}, kAno,
     kAno, &vezes<&receitaEmFichas>},
    {"in52: dedução em 1 a 3 linhas", {QStringLiteral("in52:D002A")}, kAno, kAno, &vezes<&deducaoEmLinhas>},
    {"in52: projeto de 1 a 3 dotações com 1 a 3 empenhos",
     {QStringLiteral("in52:D002B"), QStringLiteral("in52:D006"), QStringLiteral("in52:D011"), QStringLiteral("in52:BO02")},
     kAno, kAno, &vezes<&dotacaoComEmpenhos>},
    {"in52: restos a pagar em 1 a 3 empenhos", {QStringLiteral("in52:BO03"), QStringLiteral("in52:BO04")}, kAno, kAno,
     &vezes<&restosEmEmpenhos>},
    {"in52: convênio com 1 a 3 empenhos e prestações", {QStringLiteral("in52:CAM02")}, kAno, kAno, &vezes<&convenio>},
    {"in52: créditos de um decreto em 1 a 3 lançamentos", {QStringLiteral("in52:CAM03")}, kAno, kAno, &vezes<&creditosDeUmDecreto>},
    {"in52: adiantamento com 1 a 3 pagamentos, prestações e devoluções", {QStringLiteral("in52:CAM06")}, kAno, kAno,
     &vezes<&adiantamento>},
    {"in52: projeto ou categoria cadastrados duas vezes",
     {QStringLiteral("in52:D002B"), QStringLiteral("in52:D006"), QStringLiteral("in52:D011"), QStringLiteral("in52:BO02"),
      QStringLiteral("in52:BO03"), QStringLiteral("in52:BO04")},
     kAno, kAno, &cadastradosDuasVezes},
    {"in52: categorias com as partes do código e categoria com brancos à direita",
     {QStringLiteral("in52:D002B"), QStringLiteral("in52:BO02")}, kAno, kAno, &categoriasDaBase},
    {"in52: unidade cadastrada duas vezes no mesmo código local",
     {QStringLiteral("in52:D002B"), QStringLiteral("in52:D006"), QStringLiteral("in52:D011")}, kAno, kAno,
     &unidadeDuasVezes},
};

} // namespace

const std::vector<Forma> &formasIN52() {
    return kFormas;
}

} // namespace vesko::test::hostil
