/*
 * Answers messages in place of the dialog and keeps a list of those answered. Atender tries the
 * installed responder first, then the no-operator answer, and otherwise returns nothing so that
 * the caller shows its dialog. The responder and the list are function-local statics, created on
 * first use and shared by the whole process.
 */
#include "MensagemSeam.h"

#include "FormMensLayout.h"

#include <QApplication>
#include <cstdio>

namespace {

MensagemSeam::Responder &ResponderAtual() {
    static MensagemSeam::Responder responder;
    return responder;
}

QList<MensagemSeam::Registro> &Registros() {
    static QList<MensagemSeam::Registro> registros;
    return registros;
}

bool SemOperador() {
    // Widgets need a QApplication; tools and engine tests run with a GUI-less application object.
    return qEnvironmentVariable("TREVIX_NONINTERACTIVE") == QLatin1String("1") ||
           qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr;
}

} // namespace

void MensagemSeam::setResponder(Responder responder) {
    ResponderAtual() = std::move(responder);
}

void MensagemSeam::clearResponder() {
    ResponderAtual() = nullptr;
}

// Scopes may nest, but must end in reverse order, since each puts back what it found.
MensagemSeam::ScopedResponder::ScopedResponder(Responder responder)
    : m_anterior(std::exchange(ResponderAtual(), std::move(responder))) {}

MensagemSeam::ScopedResponder::~ScopedResponder() {
    ResponderAtual() = std::move(m_anterior);
}

QList<MensagemSeam::Registro> MensagemSeam::mensagens() {
    return Registros();
}

void MensagemSeam::limparMensagens() {
    Registros().clear();
}

std::optional<int> MensagemSeam::Atender(const QString &Texto, TTipoMensagens Tipo, bool Externa) {
    int resultado = 0;
    if (const Responder &responder = ResponderAtual()) {
        // A responder that throws leaves here, and its message is not recorded.
        resultado = responder(Texto, Tipo);
    } else if (SemOperador()) {
        FormMensLayout layout;
        layout.Aplicar(Tipo);
        resultado = layout.ResultadoSemOperador();
        // The three values are filled in by one arg call, so a "%1" inside Texto is printed as it
        // stands.
        const QString linha = QStringLiteral("%1: %2 [sem operador: %3]\n")
                                  .arg(layout.Caption(), Texto, QString::number(resultado));
        std::fputs(linha.toUtf8().constData(), stderr);
        std::fflush(stderr);
    } else {
        return std::nullopt;
    }
    Registros().append({Texto, Tipo, resultado, Externa});
    return resultado;
}
