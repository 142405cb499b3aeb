#include "AssinaturaAutoridade.h"

#include "Exception.h"
#include "TDFeSSL.h"

namespace AssinaturaAutoridade {
QString Erro(TDFeSSL &ssl, const QByteArray &elemento) {
    if (!elemento.contains("<Signature") && !elemento.contains(":Signature"))
        return {};
    // Cut out of its answer the element may lean on the answer's namespace declaration; the
    // signed part is canonicalised with it in scope, so it is declared on the element again.
    QByteArray texto = elemento.trimmed();
    const qsizetype fimTag = texto.indexOf('>');
    if (fimTag < 0)
        return QStringLiteral("elemento ilegível");
    if (!texto.left(fimTag).contains("xmlns=")) {
        qsizetype fimNome = 1;
        while (fimNome < fimTag && texto.at(fimNome) != ' ' && texto.at(fimNome) != '>' &&
               texto.at(fimNome) != '/' && texto.at(fimNome) != '\t' && texto.at(fimNome) != '\n' &&
               texto.at(fimNome) != '\r')
            ++fimNome;
        texto.insert(fimNome, " xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
    }
    try {
        QString erro;
        if (ssl.VerificarAssinatura(texto, erro))
            return {};
        return erro.isEmpty() ? QStringLiteral("assinatura não confere") : erro;
    } catch (const Exception &e) {
        return e.Message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    }
}
} // namespace AssinaturaAutoridade
