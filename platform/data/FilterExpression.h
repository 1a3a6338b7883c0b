#pragma once

#include "platform/data/TDataSet.h"

#include <memory>

namespace vesko::data {

// The text filters of a dataset, in the small expression language the forms write them in: comparisons
// (=, <>, <, >, <=, >=) of fields, string literals in single quotes, numbers, arithmetic, AND, OR,
// NOT, parentheses, IS [NOT] NULL, [NOT] LIKE with % and _, [NOT] IN (...), and the functions UPPER,
// LOWER, TRIM, TRIMLEFT, TRIMRIGHT, SUBSTRING, YEAR, MONTH, DAY. A literal compared with a field is
// read as the field's type ('31/12/2024' against a date). A string literal ending in "*" matches by
// prefix unless the dataset's options say NoPartialCompare; CaseInsensitive compares texts without
// regard to case. A comparison with a null value is false.
class FilterExpression {
public:
    struct Node;

    // Compiles against the dataset's fields; a syntax error or unknown field raises DatasetError.
    static std::unique_ptr<FilterExpression> compile(const QString &text, const TDataSet &dataSet,
                                                     FilterOptions options);
    ~FilterExpression();

    bool matches(TDataSet &dataSet, Row &row) const;

private:
    FilterExpression() = default;
    std::unique_ptr<Node> m_root;
};

} // namespace vesko::data
