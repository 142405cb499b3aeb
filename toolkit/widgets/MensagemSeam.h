#pragma once
// The one place where a message is answered without an operator: a responder installed by a test,
// or, with the environment variable TREVIX_NONINTERACTIVE=1 (or in a program without a widget
// application), the answer the dialog gives when nobody chooses
// (FormMensLayout::ResultadoSemOperador: 1 where OK is offered, otherwise 2; never yes or no), with
// the message written to standard error. Messages answered here are recorded. Process-wide state of
// the user-interface thread; no locks. Nothing throws except an installed responder.
#include "TTipoMensagem.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class MensagemSeam {
public:
    using Responder = std::function<int(const QString &Texto, TTipoMensagens Tipo)>;

    struct Registro {
        QString Texto;
        TTipoMensagens Tipo;
        int Resultado = 0;
        // Asked through the external message library rather than the program's own dialog.
        bool Externa = false;
    };

    static void setResponder(Responder responder);
    static void clearResponder();

    // Installs a responder for its own lifetime and puts back the one it replaced.
    class ScopedResponder {
    public:
        explicit ScopedResponder(Responder responder);
        ~ScopedResponder();
        ScopedResponder(const ScopedResponder &) = delete;
        ScopedResponder &operator=(const ScopedResponder &) = delete;

    private:
        Responder m_anterior;
    };

    // Messages answered without an operator since the last clear, oldest first.
    static QList<Registro> mensagens();
    static void limparMensagens();

    // The answer when no operator is to be asked; nothing when the dialog must be shown.
    static std::optional<int> Atender(const QString &Texto, TTipoMensagens Tipo, bool Externa);
};
