#include "platform/data/FilterExpression.h"

#include "platform/data/DatasetRefusal.h"

#include <cmath>

namespace vesko::data {

namespace {

enum class Tok { End, Ident, Number, String, Op, LParen, RParen, Comma };

struct Token {
    Tok kind = Tok::End;
    QString text;
};

class Lexer {
public:
    explicit Lexer(const QString &text) : m_text(text) {}

    std::vector<Token> run() {
        std::vector<Token> out;
        while (true) {
            skipBlanks();
            if (m_i >= m_text.size()) {
                out.push_back({Tok::End, {}});
                return out;
            }
            const QChar c = m_text[m_i];
            if (c == u'\'') {
                out.push_back({Tok::String, readString()});
            } else if (c == u'"') {
                out.push_back({Tok::Ident, readQuoted(u'"')});
            } else if (c == u'[') {
                out.push_back({Tok::Ident, readQuoted(u']')});
            } else if (c.isDigit() || (c == u'.' && m_i + 1 < m_text.size() && m_text[m_i + 1].isDigit())) {
                out.push_back({Tok::Number, readNumber()});
            } else if (c.isLetter() || c == u'_' || c == u'$') {
                out.push_back({Tok::Ident, readIdent()});
            } else if (c == u'(') {
                out.push_back({Tok::LParen, QStringLiteral("(")});
                ++m_i;
            } else if (c == u')') {
                out.push_back({Tok::RParen, QStringLiteral(")")});
                ++m_i;
            } else if (c == u',') {
                out.push_back({Tok::Comma, QStringLiteral(",")});
                ++m_i;
            } else {
                out.push_back({Tok::Op, readOperator()});
            }
        }
    }

private:
    void skipBlanks() {
        while (m_i < m_text.size() && m_text[m_i].isSpace())
            ++m_i;
    }
    QString readString() {
        QString s;
        ++m_i;
        while (true) {
            if (m_i >= m_text.size())
                throw DatasetError(QStringLiteral("Unterminated string in filter: %1").arg(m_text));
            const QChar c = m_text[m_i++];
            if (c == u'\'') {
                if (m_i < m_text.size() && m_text[m_i] == u'\'') {
                    s += u'\'';
                    ++m_i;
                    continue;
                }
                return s;
            }
            s += c;
        }
    }
    QString readQuoted(QChar close) {
        const qsizetype end = m_text.indexOf(close, m_i + 1);
        if (end < 0)
            throw DatasetError(QStringLiteral("Invalid filter expression: %1").arg(m_text));
        QString s = m_text.mid(m_i + 1, end - m_i - 1);
        m_i = end + 1;
        return s;
    }
    QString readNumber() {
        const qsizetype start = m_i;
        while (m_i < m_text.size() && (m_text[m_i].isDigit() || m_text[m_i] == u'.'))
            ++m_i;
        return m_text.mid(start, m_i - start);
    }
    QString readIdent() {
        const qsizetype start = m_i;
        while (m_i < m_text.size() && (m_text[m_i].isLetterOrNumber() || m_text[m_i] == u'_' ||
                                       m_text[m_i] == u'$' || m_text[m_i] == u'.'))
            ++m_i;
        return m_text.mid(start, m_i - start);
    }
    QString readOperator() {
        static const char *two[] = {"<>", "<=", ">=", "!="};
        for (const char *op : two) {
            if (m_text.mid(m_i, 2) == QLatin1String(op)) {
                m_i += 2;
                return QString::fromLatin1(op);
            }
        }
        const QChar c = m_text[m_i++];
        if (QStringLiteral("=<>+-*/").contains(c))
            return QString(c);
        throw DatasetError(QStringLiteral("Invalid filter expression: %1").arg(m_text));
    }

    const QString &m_text;
    qsizetype m_i = 0;
};

bool truthy(const Value &v) {
    switch (v.kind()) {
    case Value::Kind::Bool:
        return v.boolValue();
    case Value::Kind::Null:
        return false;
    default:
        return v.toDouble() != 0.0;
    }
}

// SQL LIKE with % (any run) and _ (one character).
bool likeMatch(QStringView s, QStringView p, Qt::CaseSensitivity cs) {
    qsizetype si = 0, pi = 0, star = -1, mark = 0;
    while (si < s.size()) {
        if (pi < p.size() && p[pi] == u'%') {
            star = pi++;
            mark = si;
        } else if (pi < p.size() && (p[pi] == u'_' || p.mid(pi, 1).compare(s.mid(si, 1), cs) == 0)) {
            ++pi;
            ++si;
        } else if (star >= 0) {
            pi = star + 1;
            si = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == u'%')
        ++pi;
    return pi == p.size();
}

} // namespace

struct FilterExpression::Node {
    enum class Kind { Literal, Field, Not, And, Or, Compare, IsNull, Like, In, Arith, Negate, Func };
    Kind kind;
    Value literal;
    const TField *field = nullptr;
    QString op; // comparison or arithmetic operator, function name
    bool negate = false;
    bool partial = false; // '=' against a literal ending in '*'
    std::vector<std::unique_ptr<Node>> kids;

    explicit Node(Kind k) : kind(k) {}
};

namespace {

using Node = FilterExpression::Node;

struct EvalContext {
    TDataSet &dataSet;
    Row &row;
    Qt::CaseSensitivity cs;
    bool partialCompare;
};

class Parser {
public:
    Parser(const QString &text, const TDataSet &ds, FilterOptions options)
        : m_text(text), m_ds(ds), m_tokens(Lexer(text).run()),
          m_partial(!options.testFlag(FilterOption::NoPartialCompare)) {}

    std::unique_ptr<Node> parse() {
        auto n = parseOr();
        if (peek().kind != Tok::End)
            fail();
        return n;
    }

private:
    [[noreturn]] void fail() const {
        throw DatasetError(QStringLiteral("Invalid filter expression: %1").arg(m_text));
    }
    const Token &peek() const { return m_tokens[m_i]; }
    Token take() { return m_tokens[m_i++]; }
    bool isWord(const char *w) const {
        return peek().kind == Tok::Ident && peek().text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool takeWord(const char *w) {
        if (!isWord(w))
            return false;
        ++m_i;
        return true;
    }
    bool isOp(const char *op) const { return peek().kind == Tok::Op && peek().text == QLatin1String(op); }
    void expect(Tok kind) {
        if (peek().kind != kind)
            fail();
        ++m_i;
    }

    std::unique_ptr<Node> binary(Node::Kind k, std::unique_ptr<Node> a, std::unique_ptr<Node> b,
                                 QString op = {}) {
        auto n = std::make_unique<Node>(k);
        n->op = std::move(op);
        n->kids.push_back(std::move(a));
        n->kids.push_back(std::move(b));
        return n;
    }

    std::unique_ptr<Node> parseOr() {
        auto n = parseAnd();
        while (takeWord("OR"))
            n = binary(Node::Kind::Or, std::move(n), parseAnd());
        return n;
    }
    std::unique_ptr<Node> parseAnd() {
        auto n = parseNot();
        while (takeWord("AND"))
            n = binary(Node::Kind::And, std::move(n), parseNot());
        return n;
    }
    std::unique_ptr<Node> parseNot() {
        if (takeWord("NOT")) {
            auto n = std::make_unique<Node>(Node::Kind::Not);
            n->kids.push_back(parseNot());
            return n;
        }
        return parseComparison();
    }
    std::unique_ptr<Node> parseComparison() {
        auto left = parseAdditive();
        if (takeWord("IS")) {
            auto n = std::make_unique<Node>(Node::Kind::IsNull);
            n->negate = takeWord("NOT");
            if (!takeWord("NULL"))
                fail();
            n->kids.push_back(std::move(left));
            return n;
        }
        bool negate = false;
        if (isWord("NOT")) {
            ++m_i;
            negate = true;
            if (!isWord("LIKE") && !isWord("IN"))
                fail();
        }
        if (takeWord("LIKE")) {
            auto n = binary(Node::Kind::Like, std::move(left), parseAdditive());
            n->negate = negate;
            return n;
        }
        if (takeWord("IN")) {
            auto n = std::make_unique<Node>(Node::Kind::In);
            n->negate = negate;
            n->kids.push_back(std::move(left));
            expect(Tok::LParen);
            do {
                n->kids.push_back(parseAdditive());
                coerce(*n->kids.front(), *n->kids.back());
            } while (peek().kind == Tok::Comma && (++m_i, true));
            expect(Tok::RParen);
            return n;
        }
        static const char *ops[] = {"=", "<>", "!=", "<=", ">=", "<", ">"};
        for (const char *op : ops) {
            if (isOp(op)) {
                ++m_i;
                auto right = parseAdditive();
                const QString name = QString::fromLatin1(op) == QLatin1String("!=") ? QStringLiteral("<>")
                                                                                    : QString::fromLatin1(op);
                // "X = NULL" is written by hand now and then; it means IS NULL.
                if (right->kind == Node::Kind::Literal && right->literal.isNull() &&
                    (name == QLatin1String("=") || name == QLatin1String("<>"))) {
                    auto n = std::make_unique<Node>(Node::Kind::IsNull);
                    n->negate = name == QLatin1String("<>");
                    n->kids.push_back(std::move(left));
                    return n;
                }
                auto n = binary(Node::Kind::Compare, std::move(left), std::move(right), name);
                preparePartial(*n);
                coerce(*n->kids[0], *n->kids[1]);
                coerce(*n->kids[1], *n->kids[0]);
                return n;
            }
        }
        return left;
    }
    std::unique_ptr<Node> parseAdditive() {
        auto n = parseMul();
        while (isOp("+") || isOp("-")) {
            const QString op = take().text;
            n = binary(Node::Kind::Arith, std::move(n), parseMul(), op);
        }
        return n;
    }
    std::unique_ptr<Node> parseMul() {
        auto n = parseUnary();
        while (isOp("*") || isOp("/")) {
            const QString op = take().text;
            n = binary(Node::Kind::Arith, std::move(n), parseUnary(), op);
        }
        return n;
    }
    std::unique_ptr<Node> parseUnary() {
        if (isOp("-")) {
            ++m_i;
            auto n = std::make_unique<Node>(Node::Kind::Negate);
            n->kids.push_back(parseUnary());
            return n;
        }
        if (isOp("+")) {
            ++m_i;
            return parseUnary();
        }
        return parsePrimary();
    }
    std::unique_ptr<Node> parsePrimary() {
        const Token t = take();
        switch (t.kind) {
        case Tok::Number: {
            auto n = std::make_unique<Node>(Node::Kind::Literal);
            if (t.text.contains(u'.')) {
                bool ok = false;
                n->literal = Value(t.text.toDouble(&ok));
                if (!ok)
                    fail();
            } else {
                bool ok = false;
                n->literal = Value(t.text.toLongLong(&ok));
                if (!ok)
                    fail();
            }
            return n;
        }
        case Tok::String: {
            auto n = std::make_unique<Node>(Node::Kind::Literal);
            n->literal = Value(t.text);
            return n;
        }
        case Tok::LParen: {
            auto n = parseOr();
            expect(Tok::RParen);
            return n;
        }
        case Tok::Ident: {
            if (t.text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
                return std::make_unique<Node>(Node::Kind::Literal);
            if (t.text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ||
                t.text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
                auto n = std::make_unique<Node>(Node::Kind::Literal);
                n->literal = Value(t.text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0);
                return n;
            }
            if (peek().kind == Tok::LParen && isFunction(t.text)) {
                ++m_i;
                auto n = std::make_unique<Node>(Node::Kind::Func);
                n->op = t.text.toUpper();
                if (peek().kind != Tok::RParen) {
                    do {
                        n->kids.push_back(parseOr());
                    } while (peek().kind == Tok::Comma && (++m_i, true));
                }
                expect(Tok::RParen);
                return n;
            }
            const TField *f = m_ds.FindField(t.text);
            if (!f)
                throw DatasetRefusal(msg::fieldNotFound(m_ds.Name(), t.text),
                                     DatasetRefusal::Condition::FieldNotFound, {m_ds.Name(), t.text});
            auto n = std::make_unique<Node>(Node::Kind::Field);
            n->field = f;
            return n;
        }
        default:
            fail();
        }
    }

    static bool isFunction(const QString &name) {
        static const QStringList names = {
            QStringLiteral("UPPER"),    QStringLiteral("LOWER"),     QStringLiteral("TRIM"),
            QStringLiteral("TRIMLEFT"), QStringLiteral("TRIMRIGHT"), QStringLiteral("SUBSTRING"),
            QStringLiteral("YEAR"),     QStringLiteral("MONTH"),     QStringLiteral("DAY")};
        return names.contains(name.toUpper());
    }

    // A literal compared with a field takes the field's type, once, here.
    void coerce(Node &target, const Node &other) {
        if (target.kind != Node::Kind::Literal || target.literal.isNull() || other.kind != Node::Kind::Field)
            return;
        const Value::Kind want = storageKind(other.field->DataType());
        if (want == target.literal.kind() || want == Value::Kind::Null)
            return;
        if (want == Value::Kind::Text && target.literal.kind() != Value::Kind::Text) {
            target.literal = Value(target.literal.toString());
            return;
        }
        if (target.literal.kind() == Value::Kind::Text || want == Value::Kind::Date ||
            want == Value::Kind::DateTime || want == Value::Kind::Time)
            target.literal = other.field->convert(target.literal);
    }

    void preparePartial(Node &n) {
        if (!m_partial || (n.op != QLatin1String("=") && n.op != QLatin1String("<>")))
            return;
        Node &lit = *n.kids[1];
        if (lit.kind == Node::Kind::Literal && lit.literal.kind() == Value::Kind::Text &&
            lit.literal.textValue().endsWith(u'*')) {
            lit.literal = Value(lit.literal.textValue().chopped(1));
            n.partial = true;
        }
    }

    const QString &m_text;
    const TDataSet &m_ds;
    std::vector<Token> m_tokens;
    size_t m_i = 0;
    bool m_partial;
};

Value eval(const Node &n, EvalContext &ctx);

int compareForFilter(const Value &a, const Value &b, const EvalContext &ctx) {
    if (a.kind() == Value::Kind::Text && b.kind() == Value::Kind::Text) {
        const int c = a.textValue().compare(b.textValue(), ctx.cs);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (a.kind() == Value::Kind::Text && b.isNumeric()) {
        const auto d = parse::floating(a.textValue());
        return d ? compareValues(Value(*d), b) : 1;
    }
    if (b.kind() == Value::Kind::Text && a.isNumeric()) {
        const auto d = parse::floating(b.textValue());
        return d ? compareValues(a, Value(*d)) : -1;
    }
    return compareValues(a, b, ctx.cs == Qt::CaseInsensitive);
}

Value arith(const QString &op, const Value &a, const Value &b) {
    if (a.isNull() || b.isNull())
        return {};
    if (op == QLatin1String("+") && (a.kind() == Value::Kind::Text || b.kind() == Value::Kind::Text))
        return Value(a.toString() + b.toString());
    if (a.kind() == Value::Kind::Int && b.kind() == Value::Kind::Int && op != QLatin1String("/")) {
        const qint64 x = a.intValue(), y = b.intValue();
        return Value(op == QLatin1String("+") ? x + y : op == QLatin1String("-") ? x - y : x * y);
    }
    const double x = a.toDouble(), y = b.toDouble();
    if (op == QLatin1String("+"))
        return Value(x + y);
    if (op == QLatin1String("-"))
        return Value(x - y);
    if (op == QLatin1String("*"))
        return Value(x * y);
    return y == 0.0 ? Value() : Value(x / y);
}

Value function(const Node &n, EvalContext &ctx) {
    std::vector<Value> args;
    for (const auto &k : n.kids)
        args.push_back(eval(*k, ctx));
    if (args.empty() || args[0].isNull())
        return {};
    const QString &f = n.op;
    if (f == QLatin1String("UPPER"))
        return Value(args[0].toString().toUpper());
    if (f == QLatin1String("LOWER"))
        return Value(args[0].toString().toLower());
    if (f == QLatin1String("TRIM"))
        return Value(args[0].toString().trimmed());
    if (f == QLatin1String("TRIMLEFT")) {
        QString s = args[0].toString();
        qsizetype i = 0;
        while (i < s.size() && s[i].isSpace())
            ++i;
        return Value(s.mid(i));
    }
    if (f == QLatin1String("TRIMRIGHT")) {
        QString s = args[0].toString();
        while (!s.isEmpty() && s.back().isSpace())
            s.chop(1);
        return Value(s);
    }
    if (f == QLatin1String("SUBSTRING")) {
        const QString s = args[0].toString();
        const qsizetype from = args.size() > 1 ? qsizetype(args[1].toDouble()) - 1 : 0;
        const qsizetype len = args.size() > 2 ? qsizetype(args[2].toDouble()) : -1;
        return Value(s.mid(qMax<qsizetype>(from, 0), len));
    }
    QDate d;
    if (args[0].kind() == Value::Kind::Date)
        d = args[0].dateValue();
    else if (args[0].kind() == Value::Kind::DateTime)
        d = args[0].dateTimeValue().date();
    else
        return {};
    if (f == QLatin1String("YEAR"))
        return Value(qint64(d.year()));
    if (f == QLatin1String("MONTH"))
        return Value(qint64(d.month()));
    return Value(qint64(d.day()));
}

Value eval(const Node &n, EvalContext &ctx) {
    using K = Node::Kind;
    switch (n.kind) {
    case K::Literal:
        return n.literal;
    case K::Field:
        return ctx.dataSet.valueIn(*n.field, ctx.row);
    case K::Not:
        return Value(!truthy(eval(*n.kids[0], ctx)));
    case K::And:
        return Value(truthy(eval(*n.kids[0], ctx)) && truthy(eval(*n.kids[1], ctx)));
    case K::Or:
        return Value(truthy(eval(*n.kids[0], ctx)) || truthy(eval(*n.kids[1], ctx)));
    case K::IsNull:
        return Value(eval(*n.kids[0], ctx).isNull() != n.negate);
    case K::Negate: {
        const Value v = eval(*n.kids[0], ctx);
        if (v.isNull())
            return {};
        if (v.kind() == Value::Kind::Int)
            return Value(-v.intValue());
        if (v.kind() == Value::Kind::Currency)
            return Value(-v.currencyValue());
        return Value(-v.toDouble());
    }
    case K::Arith:
        return arith(n.op, eval(*n.kids[0], ctx), eval(*n.kids[1], ctx));
    case K::Func:
        return function(n, ctx);
    case K::Like: {
        const Value a = eval(*n.kids[0], ctx);
        const Value p = eval(*n.kids[1], ctx);
        if (a.isNull() || p.isNull())
            return Value(false);
        return Value(likeMatch(a.toString(), p.toString(), ctx.cs) != n.negate);
    }
    case K::In: {
        const Value a = eval(*n.kids[0], ctx);
        if (a.isNull())
            return Value(false);
        bool found = false;
        for (size_t i = 1; i < n.kids.size() && !found; ++i) {
            const Value b = eval(*n.kids[i], ctx);
            found = !b.isNull() && compareForFilter(a, b, ctx) == 0;
        }
        return Value(found != n.negate);
    }
    case K::Compare: {
        const Value a = eval(*n.kids[0], ctx);
        const Value b = eval(*n.kids[1], ctx);
        if (a.isNull() || b.isNull())
            return Value(false);
        if (n.partial) {
            const bool starts = a.toString().startsWith(b.textValue(), ctx.cs);
            return Value(n.op == QLatin1String("=") ? starts : !starts);
        }
        const int c = compareForFilter(a, b, ctx);
        const QString &op = n.op;
        if (op == QLatin1String("="))
            return Value(c == 0);
        if (op == QLatin1String("<>"))
            return Value(c != 0);
        if (op == QLatin1String("<"))
            return Value(c < 0);
        if (op == QLatin1String(">"))
            return Value(c > 0);
        if (op == QLatin1String("<="))
            return Value(c <= 0);
        return Value(c >= 0);
    }
    }
    return {};
}

} // namespace

FilterExpression::~FilterExpression() = default;

std::unique_ptr<FilterExpression> FilterExpression::compile(const QString &text, const TDataSet &dataSet,
                                                            FilterOptions options) {
    std::unique_ptr<FilterExpression> e(new FilterExpression);
    if (!text.trimmed().isEmpty())
        e->m_root = Parser(text, dataSet, options).parse();
    return e;
}

bool FilterExpression::matches(TDataSet &dataSet, Row &row) const {
    if (!m_root)
        return true;
    EvalContext ctx{dataSet, row,
                    dataSet.filterOptions().testFlag(FilterOption::CaseInsensitive) ? Qt::CaseInsensitive
                                                                                    : Qt::CaseSensitive,
                    !dataSet.filterOptions().testFlag(FilterOption::NoPartialCompare)};
    return truthy(eval(*m_root, ctx));
}

} // namespace vesko::data
