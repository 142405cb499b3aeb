#pragma once
// A dataset's in-memory filter, compiled once from text such as "ativo = 1 ", " check = 'X' " or
// "UPPER(clides) Like '%SAO%' and not (nfnum > 10 or nfnum < 2)". Supports comparisons (= <> != < >
// <= >=), [NOT] LIKE with % and _, IS [NOT] NULL, [NOT] IN (...), AND/OR/NOT, parentheses, + - * /
// ||, and the functions UPPER, LOWER, TRIM, LTRIM, RTRIM, LENGTH, SUBSTRING. Field names may be
// bare, [bracketed] or "quoted". Null follows SQL: a comparison with null is unknown and the row
// does not pass. The constructor raises EDatabaseError naming the problem and its position.
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

class FilterExpression {
public:
    // Gives the index of a field by name, or -1.
    using FieldResolver = std::function<int(const QString &)>;

    FilterExpression(const QString &text, const FieldResolver &resolve);
    ~FilterExpression();
    FilterExpression(const FilterExpression &) = delete;
    FilterExpression &operator=(const FilterExpression &) = delete;

    bool matches(const QVector<QVariant> &values, bool caseInsensitive) const;

    struct Node;

private:
    std::unique_ptr<Node> m_root;
};
