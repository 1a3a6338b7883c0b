/*
 * Checks the adapters that let code fill and read Qt list and combo widgets through the PCASP list
 * classes. Each adapter works directly on the widget it is given, so the tests write through the
 * adapter and look at the widget, or the reverse.
 */
#include "core/components/PCASPListasQt.h"

#include <QComboBox>
#include <QListWidget>

#include <gtest/gtest.h>

// The form controls behind the engine's list kinds.

TEST(PCASPListasQt, CheckListOverAListWidget) {
    QListWidget widget;
    widget.addItem(QStringLiteral("velho"));
    PCASPCheckListQt lista(&widget);
    lista.Clear();
    lista.Add(QStringLiteral("COVID-19"));
    lista.Add(QStringLiteral("Recurso não Vinculado"));
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(widget.item(1)->text(), QStringLiteral("Recurso não Vinculado"));
    EXPECT_TRUE(widget.item(0)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(lista.Checked(0));
    widget.item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(lista.Checked(1));
    // Only rows 0 and 1 exist: an index past the end counts as unchecked.
    EXPECT_FALSE(lista.Checked(5));
}

TEST(PCASPListasQt, CombosWithAndWithoutValues) {
    QComboBox combo;
    combo.addItem(QStringLiteral("velho"));
    PCASPListaValoresQt valores(&combo);
    valores.Define({QStringLiteral("0000-Não se Aplica"), QStringLiteral("1070-X")},
                   {QStringLiteral("0"), QStringLiteral("1070")});
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(1), QStringLiteral("1070-X"));
    EXPECT_EQ(combo.itemData(1).toString(), QStringLiteral("1070"));
    // The same combo again: Define must replace both the texts and the values left by the previous
    // adapter.
    PCASPComboQt simples(&combo);
    simples.Define({QStringLiteral("A")});
    ASSERT_EQ(combo.count(), 1);
    EXPECT_FALSE(combo.itemData(0).isValid());
}
