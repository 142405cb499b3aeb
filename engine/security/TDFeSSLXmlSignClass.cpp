/*
 * Answers signing, schema checks and signature checks with an exception, so that a missing XML
 * library cannot be mistaken for an invalid document.
 */
#include "TDFeSSLXmlSignClass.h"

#include "FxDFeException.h"

void TDFeSSLXmlSignClass::FalharIndisponivel() const {
    if (m_lib == xsNone)
        throw EFxDFeException(
            QStringLiteral("Biblioteca de assinatura XML não definida (SSLXmlSignLib = xsNone)"));
    throw EFxDFeException(
        QStringLiteral("Biblioteca de assinatura XML não disponível nesta plataforma: ") +
        EnumToStr(m_lib));
}

QByteArray TDFeSSLXmlSignClass::Assinar(const QByteArray &, const QString &, const QString &) {
    // No return follows here or below, because FalharIndisponivel is declared [[noreturn]].
    FalharIndisponivel();
}

bool TDFeSSLXmlSignClass::Validar(const QByteArray &, const QString &, QString &) {
    FalharIndisponivel();
}

bool TDFeSSLXmlSignClass::VerificarAssinatura(const QByteArray &, QString &) {
    FalharIndisponivel();
}
