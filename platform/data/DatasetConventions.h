#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace vesko::data {

// The conventions that the accounting database's shape asks of every dataset: surrogate keys in
// columns named PK_ + table name, filled by the server, and the entity's database number in a column
// DB. Datasets read through the database never treat PK_ or DB columns as required, key or unique;
// client datasets take the first PK_ column as their key and give new records a temporary negative
// key and the entity's number.
//
// Two developer switches from the command line turn the key rules off for testing: ModoDesign (the
// second argument is exactly "design") and IgnoraPK (the third is exactly "ignorapk"). The key rules
// hold unless ModoDesign is on and IgnoraPK off; the before-post diagnostic of client datasets shows
// whenever ModoDesign is on.
extern bool ModoDesign;
extern bool IgnoraPK;

// Reads the switches from the program's arguments (arguments[0] is the program itself).
void readDeveloperSwitches(const QStringList &arguments);
bool keyRulesInForce();

// A surrogate-key column: upper-cased, begins with "PK_" and is neither "PK_AD_REQ" nor "PK_ORIGEM".
bool isKeyColumnName(QStringView name);
// The entity column: upper-cased name "DB".
bool isEntityColumnName(QStringView name);
// Whether a NOT NULL column read through the database is a required field: never for names starting
// with "PK_" (any case) or named "DB" while the key rules hold.
bool columnIsRequired(QStringView name, bool notNull);

// The entity's database number that client datasets put into their DB parameter and column; the
// main data module installs the source (its installation-record accessor). -1 without a source.
void setEntityDatabaseNumberSource(std::function<int()> source);
int entityDatabaseNumber();

// The random draw of temporary keys (any signed 32-bit value); tests install a script.
void setTemporaryKeyDraw(std::function<qint32()> draw);
qint32 drawTemporaryKeyValue();

} // namespace vesko::data
