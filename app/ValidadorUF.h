#pragma once
// The state filter takes what a clerk types ("rj", " SP ") as the two-letter state it means: spaces
// go, letters become capitals, and nothing beyond two letters is accepted.
#include <QValidator>

class ValidadorUF : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &texto, int &posicao) const override;

    // The state as the list's filter compares it.
    static QString Normalizar(const QString &texto);
};
