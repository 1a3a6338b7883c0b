/*
 * Pins how field values are converted, limited, refused and formatted, on a client dataset with
 * fields of several types. Text goes in through setAsString, which cuts what is too long, or
 * through setTyped, which refuses it and names the field; it comes back through AsString,
 * DisplayText or EditText. Assignments need a record in edit or insert state, so tests append one
 * first, and the table-driven ones cancel it or start afresh between cases. Plain assignments
 * raise ConversionError for unreadable text and DatasetError for a wrong state, range or missing
 * value, with the wording compared whole.
 */
#include "DataFixtures.h"

#include "platform/data/TClientDataSet.h"
#include "platform/sys/TextCodec.h"

#include <gtest/gtest.h>

using namespace vesko;
using namespace vesko::data;

namespace {

// Returns an open dataset with no records. OBR is the one required field, so a Post that leaves it
// empty fails, and TXT holds five characters, which the cutting and refusal cases rely on. The
// dataset's name matters too: the message for an unknown field begins with it.
std::unique_ptr<TClientDataSet> typedDataSet() {
    auto ds = std::make_unique<TClientDataSet>(QStringLiteral("cdsTipos"));
    ds->FieldDefs().Add(QStringLiteral("TXT"), FieldType::String, 5);
    ds->FieldDefs().Add(QStringLiteral("PEQ"), FieldType::SmallInt);
    ds->FieldDefs().Add(QStringLiteral("INT"), FieldType::Integer);
    ds->FieldDefs().Add(QStringLiteral("FLT"), FieldType::Float);
    ds->FieldDefs().Add(QStringLiteral("VAL"), FieldType::BCD);
    ds->FieldDefs().Add(QStringLiteral("DIA"), FieldType::Date);
    ds->FieldDefs().Add(QStringLiteral("MOM"), FieldType::DateTime);
    ds->FieldDefs().Add(QStringLiteral("OBR"), FieldType::String, 10, true);
    ds->CreateDataSet();
    return ds;
}

// What a text assigned to a field reads back as, in the system locale's forms.
struct TextCase {
    const char *field;
    const char *input;
    const char *asString;
};

TEST(FieldValues, TextsReadBackInTheSystemLocaleForms) {
    // Some cases sit on either side of a border: 0,00001 is still written plainly, while 0,000001
    // turns into 1E-6. The sixteen digits of 1234567890123456 are one too many, so the last is
    // rounded away and the exponent form takes over. In VAL the tie 0,00005 goes up to 0,0001.
    const TextCase cases[] = {
        {"TXT", "abcdefgh", "abcde"}, // cut to the field's size
        {"INT", " 42 ", "42"},
        {"INT", "-7", "-7"},
        {"FLT", "1,5", "1,5"},
        {"FLT", "2.250,5", "2250,5"}, // "." groups thousands, "," marks the decimals
        {"FLT", "1.500", "1500"},
        {"FLT", "0,00001", "0,00001"},
        {"FLT", "0,000001", "1E-6"},
        {"FLT", "1234567890123456", "1,23456789012346E15"}, // fifteen significant digits
        {"VAL", "10,50", "10,5"},
        {"VAL", "-3", "-3"},
        {"VAL", "0,00005", "0,0001"}, // exact money keeps four decimals
        {"DIA", "29/02/2024", "29/02/2024"},
        {"DIA", "1/2/2023", "01/02/2023"},
        {"MOM", "31/12/2024 23:59:58", "31/12/2024 23:59:58"},
        {"MOM", "31/12/2024", "31/12/2024"},
    };
    auto ds = typedDataSet();
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.input);
        // Each case has its own record and cancels it, so the required OBR can stay empty: nothing
        // is posted.
        ds->Append();
        TField *f = ds->FieldByName(QString::fromLatin1(c.field));
        f->setAsString(QString::fromUtf8(c.input));
        EXPECT_EQ(f->AsString(), QString::fromUtf8(c.asString));
        ds->Cancel();
    }
}

TEST(FieldValues, NullFieldsReadAsEmptyZeroAndFalse) {
    auto ds = typedDataSet();
    ds->Append();
    // Null is a state of its own, told by IsNull; the typed readers answer with an empty value
    // instead of throwing. Clear() takes a field that holds 5 back to that state.
    EXPECT_TRUE(ds->FieldByName(u"INT")->IsNull());
    EXPECT_EQ(ds->FieldByName(u"INT")->AsInteger(), 0);
    EXPECT_EQ(ds->FieldByName(u"TXT")->AsString(), QString());
    EXPECT_EQ(ds->FieldByName(u"VAL")->AsCurrency(), Currency());
    EXPECT_FALSE(ds->FieldByName(u"DIA")->AsDateTime().isValid());
    EXPECT_FALSE(ds->FieldByName(u"INT")->AsBoolean());
    ds->FieldByName(u"INT")->setAsInteger(5);
    ds->FieldByName(u"INT")->Clear();
    EXPECT_TRUE(ds->FieldByName(u"INT")->IsNull());
}

TEST(FieldValues, AnEmptyTextIsNoValueInMemory) {
    auto ds = typedDataSet();
    ds->Append();
    ds->FieldByName(u"TXT")->setAsString(QString());
    EXPECT_TRUE(ds->FieldByName(u"TXT")->IsNull());
    // Filled first, so that the Post fails because the value was blanked and not because it was
    // never given.
    ds->FieldByName(u"OBR")->setAsString(QStringLiteral("x"));
    ds->FieldByName(u"OBR")->setAsString(QString());
    EXPECT_THROW(ds->Post(), DatasetError); // a blanked required field has no value
}

// A record lives as long as its dataset (a run's log holds a row per problem found): the texts it
// keeps hold their characters and no room to grow, however they were built, new or edited.
TEST(FieldValues, AKeptTextHoldsOnlyItsCharacters) {
    auto ds = test::peopleDataSet();
    ds->CreateDataSet();
    QString juntado = QStringLiteral("Fornecedor: ");
    juntado += QString::number(12345);
    juntado += QStringLiteral(", sem CPF");
    ASSERT_GT(juntado.capacity(), juntado.size()); // what the test is about: appending leaves room
    const struct {
        const char *caso;
        QString texto;
    } casos[] = {
        {"joined from its parts", juntado},
        {"decoded from the database", text::fromWin1252(QByteArrayView("Jo\xe3o da Silva"))},
        {"a literal", QStringLiteral("Maria")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        test::addPerson(*ds, 1, c.texto, {}, {}, {});
        const QString guardado = ds->FieldByName(u"NOME")->AsString();
        // The joined text is the longest at 26 characters, so left(30) changes none of the cases.
        EXPECT_EQ(guardado, c.texto.left(30));
        // At most, not equal: Qt reports a capacity of 0 for a string over static data, such as a
        // literal.
        EXPECT_LE(guardado.capacity(), guardado.size());
        ds->Edit();
        ds->FieldByName(u"NOME")->setAsString(juntado);
        ds->Post();
        EXPECT_EQ(ds->FieldByName(u"NOME")->AsString(), juntado);
        EXPECT_LE(ds->FieldByName(u"NOME")->AsString().capacity(), juntado.size());
    }
    EXPECT_EQ(juntado, QStringLiteral("Fornecedor: 12345, sem CPF")); // the caller's text is its own
}

TEST(FieldValues, ExactAmountsStayExact) {
    auto ds = typedDataSet();
    ds->Append();
    TField *val = ds->FieldByName(u"VAL");
    val->setAsString(QStringLiteral("0,1"));
    // In binary floating point ten additions of 0.1 miss 1. Currency adds whole ten-thousandths,
    // ten times 1000, and lands on it exactly.
    Currency sum;
    for (int i = 0; i < 10; ++i)
        sum += val->AsCurrency();
    EXPECT_EQ(sum, Currency::fromInt(1));
    // The binary sum is slightly above 0.3; storing it rounds to four decimals, 3000 raw.
    val->setAsFloat(0.1 + 0.2);
    EXPECT_EQ(val->AsCurrency().raw(), 3000);
    // The pair is needed: cutting would also give 2 for 2.5, and rounding up would also give 4 for
    // 3.5. Together they fix ties to the even neighbour.
    EXPECT_EQ(ds->FieldByName(u"INT")->convert(Value(2.5)).intValue(), 2); // banker's rounding
    EXPECT_EQ(ds->FieldByName(u"INT")->convert(Value(3.5)).intValue(), 4);
}

// The platform's texts, word for word: the error translator recognises them by these texts.
struct ErrorCase {
    const char *name;
    // Gets a fresh dataset, open, empty and in browse state; an action that needs a record appends
    // it itself.
    std::function<void(TClientDataSet &)> action;
    const char *message;
    bool conversion; // vesko::ConversionError rather than DatasetError
};

TEST(FieldValues, PlatformMessagesAndTheirTypes) {
    const ErrorCase cases[] = {
        {"unknown field", [](TClientDataSet &ds) { ds.FieldByName(u"NADA"); },
         "cdsTipos: Field 'NADA' not found", false},
        {"required",
         [](TClientDataSet &ds) {
             ds.Append();
             // No field was filled, and OBR is the one that must be, so the message can name no
             // other.
             ds.Post();
         },
         "Field 'OBR' must have a value", false},
        {"not editing", [](TClientDataSet &ds) { ds.FieldByName(u"INT")->setAsInteger(1); },
         "Dataset not in edit or insert mode", false},
        {"post in browse", [](TClientDataSet &ds) { ds.Post(); }, "Dataset not in edit or insert mode",
         false},
        {"closed",
         [](TClientDataSet &ds) {
             ds.Close();
             ds.Next();
         },
         "Cannot perform this operation on a closed dataset", false},
        {"small range",
         [](TClientDataSet &ds) {
             ds.Append();
             // The assignment itself refuses the value; the range check does not wait for Post.
             ds.FieldByName(u"PEQ")->setAsInteger(40000);
         },
         "'40000' is not a valid value for field 'PEQ'. The allowed range is -32768 to 32767", false},
        {"integer range",
         [](TClientDataSet &ds) {
             ds.Append();
             // The wide setter brings 3000000000 whole to the range check, where it passes the
             // 32-bit limit of 2147483647.
             ds.FieldByName(u"INT")->setAsLargeInt(3000000000LL);
         },
         "'3000000000' is not a valid value for field 'INT'. The allowed range is -2147483648 to 2147483647",
         false},
        {"own range",
         [](TClientDataSet &ds) {
             // These limits belong to the field and not to a record, so they can be set in browse
             // state. The refused 150.5 appears in the message with the locale's comma.
             ds.FieldByName(u"FLT")->setMinValue(0);
             ds.FieldByName(u"FLT")->setMaxValue(100);
             ds.Append();
             ds.FieldByName(u"FLT")->setAsFloat(150.5);
         },
         "'150,5' is not a valid value for field 'FLT'. The allowed range is 0 to 100", false},
        {"float",
         [](TClientDataSet &ds) {
             ds.Append();
             ds.FieldByName(u"FLT")->setAsString(QStringLiteral("1,2,3"));
         },
         "'1,2,3' não é um número válido", true},
        {"currency",
         [](TClientDataSet &ds) {
             ds.Append();
             ds.FieldByName(u"VAL")->setAsString(QStringLiteral("dez"));
         },
         "'dez' não é um número válido", true},
        {"integer text",
         [](TClientDataSet &ds) {
             ds.Append();
             // A readable number, but not a whole one: integer text with decimals is refused,
             // whereas convert() rounds a floating value.
             ds.FieldByName(u"INT")->setAsString(QStringLiteral("1,5"));
         },
         "'1,5' não é um número inteiro válido", true},
        {"date",
         [](TClientDataSet &ds) {
             ds.Append();
             // It has the shape of a date, but February 2024 ends on the 29th.
             ds.FieldByName(u"DIA")->setAsString(QStringLiteral("31/02/2024"));
         },
         "'31/02/2024' não é uma data válida", true},
        {"date and time",
         [](TClientDataSet &ds) {
             ds.Append();
             ds.FieldByName(u"MOM")->setAsString(QStringLiteral("ontem"));
         },
         "'ontem' não é uma data e hora válida", true},
        {"delete empty", [](TClientDataSet &ds) { ds.Delete(); },
         "Cannot perform this operation on an empty dataset", false},
    };
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new dataset for each case, since some actions close it or change a field's limits.
        auto ds = typedDataSet();
        try {
            c.action(*ds);
            // Reached when the action threw nothing; without it such a case would pass unnoticed.
            ADD_FAILURE() << "no error raised";
        } catch (const ConversionError &e) {
            EXPECT_TRUE(c.conversion);
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        } catch (const DatasetError &e) {
            EXPECT_FALSE(c.conversion);
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
}

TEST(FieldValues, AFailedAssignmentKeepsThePreviousValue) {
    auto ds = typedDataSet();
    ds->Append();
    ds->FieldByName(u"FLT")->setAsString(QStringLiteral("2,5"));
    EXPECT_THROW(ds->FieldByName(u"FLT")->setAsString(QStringLiteral("x")), ConversionError);
    // The refused text must not blank or zero the field: the earlier 2.5 is still in the open
    // record.
    EXPECT_EQ(ds->FieldByName(u"FLT")->AsFloat(), 2.5);
}

TEST(FieldValues, DisplayLabelNamesTheFieldInMessages) {
    auto ds = typedDataSet();
    ds->FieldByName(u"OBR")->setDisplayLabel(QStringLiteral("Obrigatório"));
    ds->Append();
    try {
        ds->Post();
        FAIL();
    } catch (const DatasetError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Field 'Obrigatório' must have a value"));
    }
    EXPECT_EQ(ds->State(), DataSetState::Insert); // the typed record is not lost
}

TEST(FieldValues, FloatTextsShowFifteenSignificantDigits) {
    // Fifteen digits are the limit for the plain form: 123456789012345 just fits, while 1e15 needs
    // sixteen and goes to the exponent form. They also hide binary noise, so 0.1 + 0.2, stored as
    // 0.30000000000000004, shows as 0,3.
    const std::pair<double, const char *> cases[] = {
        {0, "0"},
        {1, "1"},
        {-2.5, "-2,5"},
        {0.1 + 0.2, "0,3"},
        {1e15, "1E15"},
        {123456789012345.0, "123456789012345"},
        {0.00001, "0,00001"},
        {1.5e-7, "1,5E-7"},
        {1.0 / 3.0, "0,333333333333333"},
    };
    for (const auto &[v, text] : cases)
        EXPECT_EQ(format::floatText(v), QString::fromLatin1(text)) << v;
}

// What a user types into a field: stored as meant, or refused with a message that names the field
// and leaves the field's value as it was. Nothing is cut or changed in silence.
struct TypedCase {
    const char *field;
    const char *typed;
    const char *stored;  // AsString afterwards; the previous value "9" when refused
    const char *message; // nullptr when accepted
};

TEST(FieldValues, TypedTextIsStoredAsMeantOrRefusedNamingTheField) {
    // A point counts as a thousands mark where it sets off three digits: "1.500" is 1500, but
    // "2.25" is refused and not read as 225. For TXT five characters fit and six are refused,
    // where setAsString would cut them. The two special characters refused have no place in
    // Windows-1252; the accents and the euro sign do.
    const TypedCase cases[] = {
        {"VAL", "1.500", "1500", nullptr},
        {"VAL", "1.500,25", "1500,25", nullptr},
        {"VAL", "-1.234.567,8", "-1234567,8", nullptr},
        {"FLT", "1.500", "1500", nullptr},
        {"INT", "1.500", "1500", nullptr},
        {"TXT", "abcde", "abcde", nullptr}, // exactly the field's size
        {"TXT", "", "", nullptr},           // an empty text clears
        {"VAL", "2.25", "9", "Campo Valor: '2.25' não é um número válido"},
        {"FLT", "7x", "9", "Campo FLT: '7x' não é um número válido"},
        {"INT", "1,5", "9", "Campo INT: '1,5' não é um número inteiro válido"},
        {"DIA", "31/02/2025", "01/01/2025", "Campo DIA: '31/02/2025' não é uma data válida"},
        {"TXT", "abcdef", "9", "O texto digitado em TXT tem 6 caracteres; o campo aceita no máximo 5."},
        {"TXT", "a\u2028b", "9",
         "O texto digitado em TXT contém o caractere \"\u2028\" (U+2028), que o banco de dados não "
         "consegue guardar. Retire-o ou troque-o antes de gravar."},
        {"TXT", "ok\U0001F600", "9",
         "O texto digitado em TXT contém o caractere \"\U0001F600\" (U+1F600), que o banco de dados não "
         "consegue guardar. Retire-o ou troque-o antes de gravar."},
        {"TXT", "ação€", "ação€", nullptr}, // every character Windows-1252 has
    };
    auto ds = typedDataSet();
    // VAL alone gets a label, so its message says "Valor" while the others show the field's name.
    ds->FieldByName(u"VAL")->setDisplayLabel(QStringLiteral("Valor"));
    for (const TypedCase &c : cases) {
        SCOPED_TRACE(c.typed);
        ds->Append();
        TField *f = ds->FieldByName(QString::fromLatin1(c.field));
        // A known value goes in first, to show that a refusal leaves it there. "9" is no date, so
        // the date field gets 1 January 2025.
        if (f->DataType() == FieldType::Date)
            f->setAsDate(QDate(2025, 1, 1));
        else
            f->setAsString(QStringLiteral("9"));
        try {
            f->setTyped(QString::fromUtf8(c.typed));
            // A null message marks a case that must be accepted, so arriving here with one set is
            // a failure.
            EXPECT_EQ(c.message, nullptr) << "accepted";
        } catch (const Error &e) {
            ASSERT_NE(c.message, nullptr) << e.message().toStdString();
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
            const bool conversion = dynamic_cast<const ConversionError *>(&e) != nullptr;
            // Unreadable numbers and dates are conversion errors; a text refused for its length or
            // a character is an error of another type.
            EXPECT_EQ(conversion, f->DataType() != FieldType::String);
        }
        // Checked for both outcomes: the new value after acceptance, the earlier one after a
        // refusal.
        EXPECT_EQ(f->AsString(), QString::fromUtf8(c.stored));
        ds->Cancel();
    }
}

TEST(FieldValues, FormatsShowTheValueAndTheEditorStartsFromIt) {
    auto ds = typedDataSet();
    ds->Append();
    TField *val = ds->FieldByName(u"VAL");
    val->setAsCurrency(Currency::fromInt(150000));
    EXPECT_EQ(val->DisplayText(), QStringLiteral("150000")); // no format: the plain value
    // In a format the comma asks for grouping and the point places the decimals; the output then
    // uses the locale's own marks, the other way round.
    val->setDisplayFormat(QStringLiteral("#,0.00"));
    EXPECT_EQ(val->DisplayText(), QStringLiteral("150.000,00"));
    // The display format does not reach the editor, which starts from the plain value until it has
    // a format of its own.
    EXPECT_EQ(val->EditText(), QStringLiteral("150000"));
    val->setEditFormat(QStringLiteral("#0.00"));
    EXPECT_EQ(val->EditText(), QStringLiteral("150000,00"));
    // The edit format must yield a text that setTyped can read back: "150000,00" returns to
    // 150000.
    val->setTyped(val->EditText()); // leaving the editor untouched keeps the value
    EXPECT_EQ(val->AsCurrency(), Currency::fromInt(150000));
    TField *flt = ds->FieldByName(u"FLT");
    flt->setAsFloat(100000.1);
    flt->setDisplayFormat(QStringLiteral("#,0.00"));
    EXPECT_EQ(flt->DisplayText(), QStringLiteral("100.000,10"));
    TField *dia = ds->FieldByName(u"DIA");
    dia->setAsDate(QDate(2025, 3, 9));
    // Here mm is the month and yy the last two digits of the year.
    dia->setDisplayFormat(QStringLiteral("dd/mm/yy"));
    EXPECT_EQ(dia->DisplayText(), QStringLiteral("09/03/25"));
    ds->FieldByName(u"TXT")->setDisplayFormat(QStringLiteral("#,0.00")); // texts show as they are
    ds->FieldByName(u"TXT")->setAsString(QStringLiteral("12"));
    EXPECT_EQ(ds->FieldByName(u"TXT")->DisplayText(), QStringLiteral("12"));
}

} // namespace
