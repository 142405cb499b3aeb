/*
 * Turns the ERP's positional command-line values into a StartupValues and keeps one process-wide
 * copy. fromParameters only builds and checks a value; it becomes visible through current() once
 * setCurrent stores it.
 */
#include "StartupValues.h"

#include "Exception.h"

namespace {
StartupValues &instance() {
    // Built on first use, so it does not depend on the order in which globals are initialised.
    static StartupValues values;
    return values;
}

// position counts from 1: position 6 reads index 5. A missing value reads as empty text and
// therefore throws.
int wholeNumber(const QStringList &parameters, int position, const QString &meaning) {
    const QString text = parameters.value(position - 1);
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(
            QStringLiteral("'%1' não é um número inteiro válido para o parâmetro %2 (%3).")
                .arg(text)
                .arg(position)
                .arg(meaning));
    return value;
}
} // namespace

StartupValues StartupValues::fromParameters(const QStringList &parameters) {
    StartupValues v;
    // value() gives an empty text beyond the end of the list, so missing text values stay empty
    // without an error.
    v.Servidor = parameters.value(0);
    v.Porta = parameters.value(1);
    v.Usuario = parameters.value(2);
    v.Senha = parameters.value(3);
    v.Banco = parameters.value(4);
    v.CodigoEmpresaLogada = wholeNumber(parameters, 6, QStringLiteral("código da empresa"));
    v.CodigoFuncionarioLogado = wholeNumber(parameters, 7, QStringLiteral("código do funcionário"));
    v.UsuarioLogado = parameters.value(7);
    v.Outros = parameters.value(8);
    return v;
}

const StartupValues &StartupValues::current() {
    return instance();
}

void StartupValues::setCurrent(const StartupValues &values) {
    instance() = values;
}
