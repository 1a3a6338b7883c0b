// The ids a run has written: each (type, id) once, whatever the form of its characters and however
// many the run holds.
#include "record_files/generator/ChavesEscritas.h"

#include "platform/sys/Errors.h"

#include <QString>

#include <gtest/gtest.h>

TEST(ChavesEscritas, AnIdIsNewOnlyTheFirstTimeItsTypeMeetsIt) {
    ChavesEscritas chaves;
    const struct {
        int tipo;
        const char16_t *chave;
        bool nova;
    } casos[] = {
        {10, u"12345", true},
        {10, u"12345", false},
        {11, u"12345", true},      // the same id under another type is another record
        {10, u"1234", true},       // a prefix is another id
        {10, u"123456", true},     // and so is a longer one
        {10, u"", true},           // an empty id is an id too
        {10, u"", false},
        {22, u"PAGEXT19000001000002", true},
        {22, u"PAGEXT19000001000002", false},
        {20, u"SOLPAGçã", true},   // characters beyond ASCII keep their own form
        {20, u"SOLPAGçã", false},
        {20, u"SOLPAGca", true},   // and are not taken for their plain neighbours
        {25, u"sem lançamento|7", true},
        {25, u"sem lancamento|7", true},
        {25, u"sem lançamento|7", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(chaves.insere(c.tipo, QStringView(c.chave)), c.nova)
            << c.tipo << " " << QString::fromUtf16(c.chave).toStdString();
}

TEST(ChavesEscritas, AYearOfIdsIsEachRememberedOnceThroughEveryGrowth) {
    ChavesEscritas chaves;
    // Ids of every length the writers form, in several types, past many doublings of the table.
    const int n = 60000;
    for (int i = 0; i < n; ++i) {
        const QString id = QStringLiteral("PAG19%1").arg(i, 8, 10, QLatin1Char('0'));
        ASSERT_TRUE(chaves.insere(10 + i % 3, id)) << i;
        ASSERT_TRUE(chaves.insere(21, QString::number(i))) << i;
    }
    EXPECT_EQ(chaves.tamanho(), size_t(2 * n));
    for (int i = n - 1; i >= 0; --i) {
        ASSERT_FALSE(chaves.insere(10 + i % 3, QStringLiteral("PAG19%1").arg(i, 8, 10, QLatin1Char('0')))) << i;
        ASSERT_FALSE(chaves.insere(21, QString::number(i))) << i;
        ASSERT_TRUE(chaves.insere(13 + i % 3, QStringLiteral("PAG19%1").arg(i, 8, 10, QLatin1Char('0')))) << i;
    }
    chaves.limpa();
    EXPECT_EQ(chaves.tamanho(), 0u);
    EXPECT_TRUE(chaves.insere(21, QStringLiteral("7")));
}

TEST(ChavesEscritas, AnIdLongerThanAnyTheWritersFormIsRefusedNotCut) {
    ChavesEscritas chaves;
    // Cut to a length, two long ids with the same start would be taken for one record.
    const QString longa = QString(2000, u'9');
    EXPECT_THROW(chaves.insere(10, longa), vesko::Error);
    EXPECT_TRUE(chaves.insere(10, longa.left(1000)));
    EXPECT_FALSE(chaves.insere(10, longa.left(1000)));
    EXPECT_TRUE(chaves.insere(10, longa.left(999)));
}
