/*
 * Hands out the PIN from a file once, and logs and returns an empty string otherwise.
 */
#include "PinDoArquivo.h"

#include "ArgumentosAutosend.h"
#include "OperadorAcao.h"

PinDoArquivo::PinDoArquivo(QString caminho, OperadorAcao &operador)
    : m_caminho(std::move(caminho)), m_operador(operador) {}

QString PinDoArquivo::askPin(const QString &tokenLabel, const QString &) {
    if (m_dado) {
        m_operador.Log(
            QStringLiteral("--> O PIN do token \"%1\" não é oferecido de novo; confira o "
                           "arquivo do PIN e reinicie o serviço.")
                .arg(tokenLabel));
        return QString();
    }
    // Set before the read, so a file that cannot be read also uses up the single offer.
    m_dado = true;
    try {
        return ArgumentosAutosend::LerSegredo(m_caminho);
    } catch (const Exception &e) {
        m_operador.Log(QStringLiteral("--> ") + e.Message());
        return QString();
    }
}
