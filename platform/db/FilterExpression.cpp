/*
 * Compiles a filter text into a tree once and evaluates that tree for each row. Parser reads the
 * text one token ahead, and its parse methods call one another from the loosest operator to the
 * tightest; field names become column indexes there, so the row passed to matches must have the
 * column order the resolver used. evaluate then walks the tree with SQL's three-valued logic,
 * where an invalid variant stands for null or unknown, and matches accepts only a definite true.
 * Errors in the text throw EDatabaseError from the constructor; values that do not suit an
 * operator give null or false.
 */
#include "FilterExpression.h"

#include "Currency.h"
#include "DateTimeText.h"
#include "EDatabaseError.h"
#include "FloatText.h"
#include "TDateTime.h"
#include "ValueKind.h"

#include <vector>

// kind decides which members count. args holds the operands in text order: In keeps the tested
// value in args[0] and the list after it, and SUBSTRING has text, start and an optional length.
// negated serves Like, In and IsNull. Children are owned, so dropping a node frees its subtree.
struct FilterExpression::Node {
    enum Kind { Literal, Field, Not, And, Or, Compare, Like, IsNull, In, Function, Arith, Negate };
    Kind kind = Literal;
    QVariant value; // Literal
    int field = -1; // Field
    QString op;     // Compare / Arith operator, Function name
    bool negated = false;
    std::vector<std::unique_ptr<Node>> args;
};

namespace {
using Node = FilterExpression::Node;
using NodePtr = std::unique_ptr<Node>;

struct Token {
    enum Kind { End, Number, String, Name, Symbol };
    Kind kind = End;
    QString text;
    qsizetype pos = 0;
};

bool isNull(const QVariant &v) {
    return !v.isValid() || v.isNull();
}

bool isDateLike(const QVariant &v) {
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime ||
           v.typeId() == QMetaType::QTime;
}

// The text form behind LIKE, the text functions, concatenation and the last resort of
// compareValues. Dates take the system locale's form, so under pt_BR a LIKE on a date column is
// matched against "31/12/2024", not the ISO form.
QString textOf(const QVariant &v) {
    if (v.metaType() == QMetaType::fromType<Currency>())
        return FloatText::FloatToStr(v.value<Currency>().toDouble());
    if (v.typeId() == QMetaType::Double)
        return FloatText::FloatToStr(v.toDouble());
    if (v.typeId() == QMetaType::QDate)
        return DateTimeText::DateToStr(v.toDate());
    if (v.typeId() == QMetaType::QDateTime)
        return DateTimeText::DateTimeToStr(v.toDateTime());
    return v.toString();
}

// Brings a value to a point in time for comparison. A date becomes its midnight, so a timestamp of
// 31/12/2024 14:30 is greater than the date 31/12/2024, not equal to it. Returns false for text
// that is not a date and for other types.
bool toDateTime(const QVariant &v, QDateTime &out) {
    switch (v.typeId()) {
    case QMetaType::QDate:
        out = QDateTime(v.toDate(), QTime(0, 0));
        return true;
    case QMetaType::QDateTime:
        out = v.toDateTime();
        return true;
    case QMetaType::QTime:
        out = QDateTime(DateTimeUtil::epoch(), v.toTime());
        return true;
    case QMetaType::QString:
        return DateTimeText::TryStrToDateTime(v.toString(), out);
    default:
        if (isNumberValue(v)) {
            out = DateTimeUtil::toQDateTime(numberOfValue(v));
            return true;
        }
        return false;
    }
}

template <typename T> int order(const T &a, const T &b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// -2 when the two values cannot be compared.
int compareValues(const QVariant &a, const QVariant &b, bool ci) {
    // Tries numbers first, then dates, then number against text, and plain text last; ci affects
    // only that last step.
    const bool an = isNumberValue(a);
    const bool bn = isNumberValue(b);
    if (an && bn)
        return order(numberOfValue(a), numberOfValue(b));
    if (isDateLike(a) || isDateLike(b)) {
        QDateTime x, y;
        if (!toDateTime(a, x) || !toDateTime(b, y))
            return -2;
        return order(x, y);
    }
    // A number against text compares as numbers if the text can be read as one: 10 is greater than
    // '9', where text order would put "10" first. Otherwise both sides are compared as text.
    if (an || bn) {
        double x = 0, y = 0;
        const bool okA = an || FloatText::TryStrToFloat(a.toString(), x);
        const bool okB = bn || FloatText::TryStrToFloat(b.toString(), y);
        if (an)
            x = numberOfValue(a);
        if (bn)
            y = numberOfValue(b);
        if (okA && okB)
            return order(x, y);
    }
    // QString::compare promises only the sign, so the result is reduced to -1, 0 or 1; a raw -2
    // would be taken for "cannot be compared".
    const int c = textOf(a).compare(textOf(b), ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// SQL LIKE: % any run, _ one character.
bool likeMatch(const QString &s, const QString &p, bool ci) {
    const Qt::CaseSensitivity cs = ci ? Qt::CaseInsensitive : Qt::CaseSensitive;
    auto same = [cs](QChar a, QChar b) {
        return cs == Qt::CaseSensitive ? a == b : a.toCaseFolded() == b.toCaseFolded();
    };
    // star is the last % seen and mark the position in s where its run currently ends. On a
    // mismatch the run grows by one character and matching resumes after the %. For "abcbd" and
    // "a%bd", b matches at 1, c fails against d, the run grows to "b" and then "bc", and "bd" fits
    // at the end. Going back to the last % alone is enough, so no recursion is needed.
    qsizetype si = 0, pi = 0, star = -1, mark = 0;
    while (si < s.size()) {
        if (pi < p.size() &&
            (p[pi] == QLatin1Char('_') || (p[pi] != QLatin1Char('%') && same(p[pi], s[si])))) {
            ++si;
            ++pi;
        } else if (pi < p.size() && p[pi] == QLatin1Char('%')) {
            star = pi++;
            mark = si;
        } else if (star >= 0) {
            pi = star + 1;
            si = ++mark;
        } else {
            return false;
        }
    }
    // The text is used up; trailing % signs may still match nothing, so "abc" fits "abc%".
    while (pi < p.size() && p[pi] == QLatin1Char('%'))
        ++pi;
    return pi == p.size();
}

// Reads a value as a condition: a number is true unless 0, and a value that is neither boolean nor
// number gives null.
QVariant truthOf(const QVariant &v) {
    if (isNull(v))
        return {};
    if (v.typeId() == QMetaType::Bool)
        return v;
    if (isNumberValue(v))
        return QVariant(numberOfValue(v) != 0);
    return {};
}

// Each parse method starts with m_tok on its first token and leaves it on the first token it does
// not use; m_tok is the only lookahead. The text and the resolver are held by reference, so a
// Parser must not outlive them.
class Parser {
public:
    Parser(const QString &text, const FilterExpression::FieldResolver &resolve)
        : m_text(text), m_resolve(resolve) {
        advance();
    }

    NodePtr parse() {
        NodePtr n = parseOr();
        if (m_tok.kind != Token::End)
            fail(QStringLiteral("unexpected '%1'").arg(m_tok.text));
        return n;
    }

private:
    [[noreturn]] void fail(const QString &why) const {
        throw EDatabaseError(QStringLiteral("Invalid filter expression \"%1\": %2 at position %3")
                                 .arg(m_text.trimmed(), why)
                                 .arg(m_tok.pos + 1));
    }

    void advance() {
        const qsizetype n = m_text.size();
        while (m_pos < n && m_text[m_pos].isSpace())
            ++m_pos;
        // The position is set before anything can fail, so lexical errors point at the start of
        // the token; at the end of the text the token stays End.
        m_tok = Token{};
        m_tok.pos = m_pos;
        if (m_pos >= n)
            return;
        const QChar c = m_text[m_pos];
        if (c.isDigit() ||
            (c == QLatin1Char('.') && m_pos + 1 < n && m_text[m_pos + 1].isDigit())) {
            // Takes digits and dots greedily: "1.2.3" becomes one token, which parsePrimary then
            // refuses. Exponents are not read, so "1e5" splits into 1 and the name e5.
            qsizetype e = m_pos;
            while (e < n && (m_text[e].isDigit() || m_text[e] == QLatin1Char('.')))
                ++e;
            m_tok = {Token::Number, m_text.mid(m_pos, e - m_pos), m_pos};
            m_pos = e;
        } else if (c == QLatin1Char('\'')) {
            QString s;
            qsizetype e = m_pos + 1;
            for (;;) {
                if (e >= n)
                    fail(QStringLiteral("unterminated text"));
                // A doubled quote stands for one quote: 'it''s' gives it's. The first single one
                // ends the text.
                if (m_text[e] == QLatin1Char('\'')) {
                    if (e + 1 < n && m_text[e + 1] == QLatin1Char('\'')) {
                        s += QLatin1Char('\'');
                        e += 2;
                        continue;
                    }
                    break;
                }
                s += m_text[e++];
            }
            m_tok = {Token::String, s, m_pos};
            m_pos = e + 1;
        } else if (c == QLatin1Char('[') || c == QLatin1Char('"')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"');
            const qsizetype e = m_text.indexOf(close, m_pos + 1);
            if (e < 0)
                fail(QStringLiteral("unterminated field name"));
            m_tok = {Token::Name, m_text.mid(m_pos + 1, e - m_pos - 1), m_pos};
            // Marks the name as quoted and returns at once, as the end of this method would reset
            // the flag. The flag keeps [like] or "null" a field name.
            m_quotedName = true;
            m_pos = e + 1;
            return;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype e = m_pos;
            while (e < n && (m_text[e].isLetterOrNumber() || m_text[e] == QLatin1Char('_')))
                ++e;
            m_tok = {Token::Name, m_text.mid(m_pos, e - m_pos), m_pos};
            m_pos = e;
        } else {
            // Tried before single characters, or "<=" would split into "<" and "=".
            static const char *twoChar[] = {"<>", "<=", ">=", "!=", "||"};
            for (const char *op : twoChar)
                if (QStringView(m_text).mid(m_pos).startsWith(QLatin1String(op))) {
                    m_tok = {Token::Symbol, QString::fromLatin1(op), m_pos};
                    m_pos += 2;
                    m_quotedName = false;
                    return;
                }
            if (!QStringLiteral("=<>()+-*/,").contains(c))
                fail(QStringLiteral("unexpected character '%1'").arg(c));
            m_tok = {Token::Symbol, QString(c), m_pos};
            ++m_pos;
        }
        m_quotedName = false;
    }

    bool isKeyword(const char *word) const {
        return m_tok.kind == Token::Name && !m_quotedName &&
               m_tok.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char *s) const {
        return m_tok.kind == Token::Symbol && m_tok.text == QLatin1String(s);
    }
    void expectSymbol(const char *s) {
        if (!isSymbol(s))
            fail(QStringLiteral("'%1' expected").arg(QLatin1String(s)));
        advance();
    }

    static NodePtr make(Node::Kind kind, NodePtr a = nullptr, NodePtr b = nullptr) {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        if (a)
            n->args.push_back(std::move(a));
        if (b)
            n->args.push_back(std::move(b));
        return n;
    }

    // AND is parsed one level down and so binds tighter: "a or b and c" is a or (b and c).
    NodePtr parseOr() {
        NodePtr left = parseAnd();
        while (isKeyword("or")) {
            advance();
            left = make(Node::Or, std::move(left), parseAnd());
        }
        return left;
    }

    NodePtr parseAnd() {
        NodePtr left = parseNot();
        while (isKeyword("and")) {
            advance();
            left = make(Node::And, std::move(left), parseNot());
        }
        return left;
    }

    NodePtr parseNot() {
        // NOT covers the whole predicate after it: "not a = 1" negates the comparison.
        if (isKeyword("not")) {
            advance();
            return make(Node::Not, parseNot());
        }
        return parsePredicate();
    }

    NodePtr parsePredicate() {
        NodePtr left = parseSum();
        // At most one comparison is taken, with no loop back for another, so "a = b = c" is
        // refused by parse() at the second "=".
        static const char *compareOps[] = {"=", "<>", "!=", "<", ">", "<=", ">="};
        for (const char *op : compareOps)
            if (isSymbol(op)) {
                advance();
                NodePtr n = make(Node::Compare, std::move(left), parseSum());
                // Both spellings are stored as "<>", so evaluate knows one; its last return relies
                // on ">=" being the only operator left.
                n->op = QString::fromLatin1(op) == QLatin1String("!=") ? QStringLiteral("<>")
                                                                       : QString::fromLatin1(op);
                return n;
            }
        bool negated = false;
        if (isKeyword("not")) {
            negated = true;
            advance();
            if (!isKeyword("like") && !isKeyword("in"))
                fail(QStringLiteral("LIKE or IN expected after NOT"));
        }
        if (isKeyword("like")) {
            advance();
            NodePtr n = make(Node::Like, std::move(left), parseSum());
            n->negated = negated;
            return n;
        }
        if (isKeyword("in")) {
            advance();
            expectSymbol("(");
            NodePtr n = make(Node::In, std::move(left));
            n->negated = negated;
            for (;;) {
                n->args.push_back(parseSum());
                if (isSymbol(",")) {
                    advance();
                    continue;
                }
                break;
            }
            expectSymbol(")");
            return n;
        }
        if (isKeyword("is")) {
            advance();
            NodePtr n = make(Node::IsNull, std::move(left));
            if (isKeyword("not")) {
                n->negated = true;
                advance();
            }
            if (!isKeyword("null"))
                fail(QStringLiteral("NULL expected"));
            advance();
            return n;
        }
        // No operator follows, so the value itself is the result; this lets a boolean field stand
        // alone as a condition.
        return left;
    }

    NodePtr parseSum() {
        NodePtr left = parseProduct();
        // The finished node becomes the left operand of the next, so 10 - 3 - 2 is (10 - 3) - 2 =
        // 5. || shares the level of + and -.
        while (isSymbol("+") || isSymbol("-") || isSymbol("||")) {
            NodePtr n = make(Node::Arith, std::move(left));
            n->op = m_tok.text;
            advance();
            n->args.push_back(parseProduct());
            left = std::move(n);
        }
        return left;
    }

    NodePtr parseProduct() {
        NodePtr left = parseUnary();
        while (isSymbol("*") || isSymbol("/")) {
            NodePtr n = make(Node::Arith, std::move(left));
            n->op = m_tok.text;
            advance();
            n->args.push_back(parseUnary());
            left = std::move(n);
        }
        return left;
    }

    NodePtr parseUnary() {
        if (isSymbol("-")) {
            advance();
            return make(Node::Negate, parseUnary());
        }
        if (isSymbol("+")) {
            advance();
            return parseUnary();
        }
        return parsePrimary();
    }

    NodePtr parsePrimary() {
        auto n = std::make_unique<Node>();
        switch (m_tok.kind) {
        case Token::End:
            fail(QStringLiteral("value expected"));
        case Token::Number: {
            bool ok = false;
            const double d = m_tok.text.toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("bad number '%1'").arg(m_tok.text));
            n->value = m_tok.text.contains(QLatin1Char('.')) ? QVariant(d)
                                                             : QVariant(m_tok.text.toLongLong());
            advance();
            return n;
        }
        case Token::String:
            n->value = m_tok.text;
            advance();
            return n;
        case Token::Symbol:
            if (isSymbol("(")) {
                advance();
                NodePtr inner = parseOr();
                expectSymbol(")");
                return inner;
            }
            fail(QStringLiteral("value expected instead of '%1'").arg(m_tok.text));
        case Token::Name:
            break;
        }
        // Kept before advance() overwrites the token and the flag; putting at back into m_tok
        // makes later errors point to the name.
        const bool quoted = m_quotedName;
        const QString name = m_tok.text;
        const Token at = m_tok;
        advance();
        // Only an unquoted name whose next token is "(" is a function; otherwise a word such as
        // UPPER goes to the resolver as a field.
        if (!quoted && isSymbol("(")) {
            static const char *functions[] = {"UPPER", "LOWER",  "TRIM",     "LTRIM",
                                              "RTRIM", "LENGTH", "SUBSTRING"};
            const QString upper = name.toUpper();
            bool known = false;
            for (const char *f : functions)
                known |= upper == QLatin1String(f);
            if (!known) {
                m_tok = at;
                fail(QStringLiteral("unknown function '%1'").arg(name));
            }
            advance();
            n->kind = Node::Function;
            n->op = upper;
            if (!isSymbol(")")) {
                for (;;) {
                    n->args.push_back(parseOr());
                    if (!isSymbol(","))
                        break;
                    advance();
                }
            }
            expectSymbol(")");
            // evaluate reads arguments by index without checking, so the count is fixed here: two
            // or three for SUBSTRING, one for the others.
            const size_t want = upper == QLatin1String("SUBSTRING") ? 2 : 1;
            if (n->args.size() < want || n->args.size() > (want == 2 ? 3 : 1)) {
                m_tok = at;
                fail(QStringLiteral("wrong number of arguments for %1").arg(upper));
            }
            return n;
        }
        if (!quoted) {
            if (name.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
                return n; // an invalid QVariant: null
            if (name.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                name.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
                n->value = QVariant(name.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
                return n;
            }
        }
        const int index = m_resolve(name);
        if (index < 0) {
            m_tok = at;
            fail(QStringLiteral("field '%1' not found").arg(name));
        }
        n->kind = Node::Field;
        n->field = index;
        return n;
    }

    const QString &m_text;
    const FilterExpression::FieldResolver &m_resolve;
    qsizetype m_pos = 0;
    Token m_tok;
    bool m_quotedName = false;
};

QVariant evaluate(const Node &n, const QVector<QVariant> &values, bool ci) {
    // Operands are computed on demand, which lets AND and OR skip the right side once the left
    // decides.
    auto arg = [&](size_t i) { return evaluate(*n.args[i], values, ci); };
    switch (n.kind) {
    case Node::Literal:
        return n.value;
    case Node::Field:
        // value() gives an invalid variant for an index outside the row, so a short row reads as
        // null.
        return values.value(n.field);
    case Node::Not: {
        const QVariant v = truthOf(arg(0));
        return isNull(v) ? QVariant() : QVariant(!v.toBool());
    }
    case Node::And: {
        // False decides alone, even against null: null and false is false, null and true is null.
        const QVariant a = truthOf(arg(0));
        if (!isNull(a) && !a.toBool())
            return QVariant(false);
        const QVariant b = truthOf(arg(1));
        if (!isNull(b) && !b.toBool())
            return QVariant(false);
        return isNull(a) || isNull(b) ? QVariant() : QVariant(true);
    }
    case Node::Or: {
        const QVariant a = truthOf(arg(0));
        if (!isNull(a) && a.toBool())
            return QVariant(true);
        const QVariant b = truthOf(arg(1));
        if (!isNull(b) && b.toBool())
            return QVariant(true);
        return isNull(a) || isNull(b) ? QVariant() : QVariant(false);
    }
    case Node::Compare: {
        const QVariant a = arg(0), b = arg(1);
        if (isNull(a) || isNull(b))
            return {};
        const int c = compareValues(a, b, ci);
        // Values that cannot be compared fail under each operator, "<>" included.
        if (c == -2)
            return QVariant(false);
        if (n.op == QLatin1String("="))
            return QVariant(c == 0);
        if (n.op == QLatin1String("<>"))
            return QVariant(c != 0);
        if (n.op == QLatin1String("<"))
            return QVariant(c < 0);
        if (n.op == QLatin1String(">"))
            return QVariant(c > 0);
        if (n.op == QLatin1String("<="))
            return QVariant(c <= 0);
        return QVariant(c >= 0);
    }
    case Node::Like: {
        const QVariant a = arg(0), b = arg(1);
        if (isNull(a) || isNull(b))
            return {};
        return QVariant(likeMatch(textOf(a), textOf(b), ci) != n.negated);
    }
    case Node::IsNull:
        return QVariant(isNull(arg(0)) != n.negated);
    case Node::In: {
        const QVariant a = arg(0);
        if (isNull(a))
            return {};
        // A null in the list leaves the answer open: 3 in (1, null) is null, and so is 3 not in
        // (1, null), so neither accepts the row; 1 in (1, null) is true.
        bool sawNull = false;
        for (size_t i = 1; i < n.args.size(); ++i) {
            const QVariant b = arg(i);
            if (isNull(b)) {
                sawNull = true;
                continue;
            }
            if (compareValues(a, b, ci) == 0)
                return QVariant(!n.negated);
        }
        return sawNull ? QVariant() : QVariant(n.negated);
    }
    case Node::Function: {
        const QVariant a = arg(0);
        if (isNull(a))
            return {};
        const QString s = textOf(a);
        if (n.op == QLatin1String("UPPER"))
            return s.toUpper();
        if (n.op == QLatin1String("LOWER"))
            return s.toLower();
        if (n.op == QLatin1String("TRIM"))
            return s.trimmed();
        if (n.op == QLatin1String("LENGTH"))
            return QVariant(qlonglong(s.size()));
        if (n.op == QLatin1String("LTRIM")) {
            qsizetype i = 0;
            while (i < s.size() && s[i].isSpace())
                ++i;
            return s.mid(i);
        }
        if (n.op == QLatin1String("RTRIM")) {
            qsizetype e = s.size();
            while (e > 0 && s[e - 1].isSpace())
                --e;
            return s.left(e);
        }
        // SUBSTRING(text, start [, length]) with a 1-based start.
        const QVariant start = arg(1);
        if (isNull(start))
            return {};
        // SUBSTRING('abcdef', 2, 3) gives from = 1 and takes "bcd"; a start below 1 is read as 1.
        const qsizetype from = std::max<qsizetype>(0, qsizetype(numberOfValue(start)) - 1);
        if (n.args.size() > 2) {
            const QVariant len = arg(2);
            if (isNull(len))
                return {};
            // The lower bound matters because mid() reads a length of -1 as "to the end"; here it
            // gives empty text.
            return s.mid(from, std::max<qsizetype>(0, qsizetype(numberOfValue(len))));
        }
        return s.mid(from);
    }
    case Node::Arith: {
        const QVariant a = arg(0), b = arg(1);
        if (isNull(a) || isNull(b))
            return {};
        const bool numbers = isNumberValue(a) && isNumberValue(b);
        // + adds only when both sides are numbers and otherwise joins their texts, while || joins
        // even two numbers: 1 + 2 is 3, 1 || 2 is "12".
        if (n.op == QLatin1String("||") || (n.op == QLatin1String("+") && !numbers))
            return textOf(a) + textOf(b);
        if (!numbers)
            return {};
        // Done in doubles, so 7 / 2 is 3.5 for whole numbers too.
        const double x = numberOfValue(a), y = numberOfValue(b);
        if (n.op == QLatin1String("+"))
            return x + y;
        if (n.op == QLatin1String("-"))
            return x - y;
        if (n.op == QLatin1String("*"))
            return x * y;
        // Division by zero gives null instead of an error or an infinity.
        return y == 0 ? QVariant() : QVariant(x / y);
    }
    case Node::Negate: {
        const QVariant a = arg(0);
        return isNumberValue(a) ? QVariant(-numberOfValue(a)) : QVariant();
    }
    }
    return {};
}
} // namespace

FilterExpression::FilterExpression(const QString &text, const FieldResolver &resolve) {
    Parser parser(text, resolve);
    m_root = parser.parse();
}

FilterExpression::~FilterExpression() = default;

bool FilterExpression::matches(const QVector<QVariant> &values, bool caseInsensitive) const {
    // Null counts as no match, as in a SQL WHERE clause.
    const QVariant v = truthOf(evaluate(*m_root, values, caseInsensitive));
    return !isNull(v) && v.toBool();
}
