#pragma once

#include <QString>

// The court's kinds of extra-budget revenue and expense by the account of its chart (BALCO_TCE) and
// the allocation's account (BALCO), first matching rule, as each year's table gives them:
// "1" retained income tax, "2" social security, "3" service tax, "5" other retentions, "9" payable
// remainders ('3211'), "12" deposits and guarantees, "13" other extra-budget movements, "4" the rest.
// The revenue of 2024 knows neither "9" nor "13" and only 2188104 for "12"; the expense of 2024
// knows "12" only for 2188104 and "13" only for 1138108.
enum class TabelaExtra { Receita2024, Despesa2024, Completa2025 };
QString CodigoExtra(TabelaExtra tabela, const QString &BALCO_TCE, const QString &BALCO);

// 2023's two-letter kinds: "RP" payable remainders (only the expense knows it), "CO" deposits
// ('3232'), "OO" the rest.
QString CodigoExtra2023(bool despesa, const QString &BALCO_ALOCACAO, const QString &BALCO_EXTRA);
