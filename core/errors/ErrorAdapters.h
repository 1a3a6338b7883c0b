#pragma once

#include "core/errors/ErrorRules.h"

#include <exception>

// How the program's exception types meet the global handler's steps:
// - errors of the database-access layer (every DatabaseError, the server's own errors and the
//   services calls included) are client-code errors when their first code is one of the table's and
//   no database-error rule knows their message (ErrorRules::isClientCodeError), else database-access
//   errors: short form of the connection failure; a lost connection (the connection failure, then
//   the main connection reopened) and a row another station holds (the transaction-conflict box)
//   are known by their codes and decided before the table; every database error carries its cause
//   in Portuguese (DatabaseCauses.h), shown where a rule would show the server's words;
// - dataset errors of the data layer, in the platform's words, are other database errors: long form;
//   each carries its cause in Portuguese, decided on its condition (DatabaseCauses.h), shown where
//   a rule would show the layer's own words;
// - every ConversionError (datasets, path resolver, document checks) is a conversion error;
// - the data layer's silent abort of an operation is never shown;
// - anything else is an other exception, decided on its message.
// No layer raises an access violation: that step stays for ErrorFacts built directly.
ErrorFacts describeError(const std::exception &error);
// The same for any exception; one of no known type is an other exception with an empty message.
ErrorFacts describeException(std::exception_ptr error);
