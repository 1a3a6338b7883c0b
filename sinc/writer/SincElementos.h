#pragma once

#include <QString>
#include <QStringView>

#include <functional>

// Which elements of the court's records may go empty, said once for every layout and year.
//
// A code, a link, a date, a document number or a CNPJ/CPF the suite's data lacks is never written as
// zeros, as a shorter code or as an empty element the court would take: the record is still written,
// the error list names the element and the record, and the file is refused (a file with it would
// misstate the entity's accounts to the court). The elements the court takes empty are listed here
// with the rule that lets them be: the free texts the suite's users type (a history, a description,
// a name, an address), the elements the layout writes empty on purpose, and those it leaves empty
// where the value is legitimately absent (the key of an invoice that is not electronic, the number
// of a remainder of another kind). A few elements the writers decide on themselves, empty by rule
// for one value of the row and named for the others; those are listed too.
namespace sincelementos {

enum class Politica {
    Obrigatorio, // empty: named and the file refused
    Opcional,    // the court takes it empty
    PelaEscrita, // the writer decides from the row's value: names it and refuses, or writes it empty
};

// The policy of an element of the file (its name after the run's prefix, "pagamento.xml") of a year;
// `outro` gives the value of another element of the same record (empty when it has none).
Politica politica(int ano, QStringView arquivo, QStringView elemento,
                  const std::function<QString(const char *)> &outro);

// What the error row says of an element written empty, and where to fix it.
struct Descricao {
    QString erro;
    QString solucao;
};
Descricao descricao(QStringView elemento);

// Whether a writer's error row (its ID and text) speaks of the element: by its name, or by the words
// the writers' rows use for it ("TPEM" for the commitment type, "Órgão" for the organ's code).
bool falaDe(const QString &linha, QStringView elemento);

} // namespace sincelementos
