#pragma once

// The relations of the typed tables a run reads (dataset XML files the user keeps beside the
// database), for the runner (Corredor.cpp): the same changes a column of the database takes, made
// on a field of the file.
#include "support/relacoes/Relacoes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace vesko::test::relacoes {

// The fields of a typed table's file, in its order; none when the bytes are no data packet.
QStringList camposDigitados(const QByteArray &bytes);

// The relations of the file's fields and rows: nulo and nulo1 on every field that holds a value,
// vazio and brancos on its texts, preenchido on a short code, divide where a row holds an amount.
// `semente` draws the row of nulo1; `fora(tipo, arquivo)` leaves a kind out.
std::vector<Relacao> relacoesDigitadas(const QString &arquivo, const QByteArray &bytes, std::uint64_t semente,
                                       const std::function<bool(const QString &, const QString &)> &fora);

// The file as the relation leaves it.
QByteArray aplicaDigitada(const Relacao &relacao, const QByteArray &bytes);

} // namespace vesko::test::relacoes
