/*
 * Turns the engine's connection settings into one HTTPS request, posts it and maps the outcome to
 * a body or an exception. The library, TLS type and address are checked before the client key is
 * fetched, so a request refused on those grounds handles no key. Transport errors arrive as
 * ENetError and are translated under the request lock; the status of a completed exchange is
 * judged after the lock is released.
 */
#include "TransporteSoap.h"

#include "EFxDFeTimeOut.h"
#include "EnvelopeSoap.h"
#include "Etapas.h"
#include "HttpsPost.h"
#include "NetError.h"
#include "TDFeSSL.h"

#include <QMutexLocker>

namespace {
const QString CRLF = QStringLiteral("\r\n");
const QString TextoTimeOut = QStringLiteral("Connection Time Out");
const QString TextoTimeOutThread =
    QStringLiteral("Timeout - Não foi possível obter a resposta do servidor");

bool bibliotecaDisponivel(TSSLHttpLib lib) {
    return lib == httpWinHttp || lib == httpWinINet || lib == httpOpenSSL;
}

// The switch has no default: LT_SSHv2, and a value it does not list, end at the throw below it.
TlsVersion versaoTls(TSSLType tipo) {
    switch (tipo) {
    case LT_all:
        return TlsVersion::All;
    case LT_SSLv2:
        return TlsVersion::SSLv2;
    case LT_SSLv3:
        return TlsVersion::SSLv3;
    case LT_TLSv1:
        return TlsVersion::TLSv1_0;
    case LT_TLSv1_1:
        return TlsVersion::TLSv1_1;
    case LT_TLSv1_2:
        return TlsVersion::TLSv1_2;
    case LT_TLSv1_3:
        return TlsVersion::TLSv1_3;
    case LT_SSHv2:
        break;
    }
    throw EFxDFeException(QStringLiteral("SSLType ") + EnumToStr(tipo) +
                          QStringLiteral(" não se aplica a HTTPS"));
}

// Overwrites a secret before its memory goes back to the heap.
void apagar(QByteArray &segredo) {
    // Filling must precede clear, which lets go of the buffer. QByteArray shares its buffer
    // between copies and detaches before writing, so another copy would keep the key; this is why
    // Enviar moves the key instead of copying it.
    if (!segredo.isEmpty()) {
        segredo.fill('\0');
        segredo.clear();
    }
}

// The client key is wiped however the request ends.
class ChaveApagada {
public:
    // Holds a reference, so the guarded array must outlive this object.
    explicit ChaveApagada(QByteArray &chave) : m_chave(chave) {}
    ~ChaveApagada() { apagar(m_chave); }
    ChaveApagada(const ChaveApagada &) = delete;
    ChaveApagada &operator=(const ChaveApagada &) = delete;

private:
    QByteArray &m_chave;
};
} // namespace

// Only a reference to ssl is kept, so it must outlive this object. Its settings are read again at
// each Enviar, whereas the CA bundle and the size limit are fixed here.
TransporteSoap::TransporteSoap(TDFeSSL &ssl, const QString &caBundle, qint64 limiteResposta)
    : m_ssl(ssl), m_caBundle(caBundle), m_limiteResposta(limiteResposta) {}

QString TransporteSoap::TextoFalha(int codigoInterno, int statusHttp, const QString &url,
                                   const QString &descricao, const QByteArray &corpo) {
    // The order of lines is fixed even when a part is empty: a refused status without description
    // leaves a blank line between the URL and the body.
    return QStringLiteral("Erro Interno: ") + QString::number(codigoInterno) + CRLF +
           QStringLiteral("Erro HTTP: ") + QString::number(statusHttp) + CRLF +
           QStringLiteral("URL: ") + url + CRLF + descricao + CRLF + QString::fromUtf8(corpo);
}

QByteArray TransporteSoap::Enviar(const QByteArray &envelope, const QString &url,
                                  const QString &soapAction) {
    Etapas::Medida medida("troca");
    if (!bibliotecaDisponivel(m_ssl.SSLHttpLib()))
        throw EFxDFeException(TextoFalha(0, 0, url,
                                         QStringLiteral("Biblioteca HTTP não disponível: ") +
                                             EnumToStr(m_ssl.SSLHttpLib()),
                                         {}));

    HttpsRequest pedido;
    pedido.url = url;
    pedido.body = envelope;
    pedido.contentType = EnvelopeSoap::ContentType;
    pedido.soapAction = soapAction.toUtf8();
    // A time-out of zero or less becomes 5000 ms, so the request always carries a positive limit.
    pedido.timeoutMs = m_ssl.TimeOut() > 0 ? m_ssl.TimeOut() : 5000;
    pedido.maxResponseBytes = m_limiteResposta;
    // May throw for a type that is not TLS or SSL, which is still before any key is in memory.
    pedido.tls = versaoTls(m_ssl.SSLType());
    pedido.caBundle = m_caBundle;
    pedido.proxyHost = m_ssl.ProxyHost();
    // An empty or non-numeric port gives 0.
    pedido.proxyPort = m_ssl.ProxyPort().toInt();
    pedido.proxyUser = m_ssl.ProxyUser();
    pedido.proxyPassword = m_ssl.ProxyPass();
    const bool temCertificado = !m_ssl.NumeroSerie().isEmpty() || !m_ssl.ArquivoPFX().isEmpty() ||
                                !m_ssl.DadosPFX().isEmpty() || !m_ssl.URLPFX().isEmpty();
    // A signed request never travels in clear, whatever an edited service table says.
    if (!url.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
        throw EFxDFeException(TextoFalha(0, 0, url,
                                         QStringLiteral("Somente endereços https são aceitos "
                                                        "para os serviços da SEFAZ"),
                                         {}));
    // Without the setting, or with none of the four certificate sources filled in, the request
    // goes out with no client certificate.
    if (m_ssl.UseCertificateHTTP() && temCertificado) {
        ClientCertificateMaterial material = m_ssl.CertificadoCliente();
        pedido.clientCertificatePem = material.certificatePem + material.chainPem;
        pedido.clientKeyPem = std::move(material.privateKeyPem);
        pedido.clientKeyOnToken = std::move(material.keyOnToken);
    }

    HttpsResponse resposta;
    {
        // Declared before the lock, so it is destroyed after it: the lock is released first and
        // then the key is wiped, whether the block ends normally or by an exception.
        ChaveApagada chave(pedido.clientKeyPem);
        // Held during the whole exchange and the error handling, ConferirToken included, so
        // requests sharing this TDFeSSL go one at a time.
        QMutexLocker trava(&m_ssl.HttpLock());
        try {
            resposta = HttpsPost::send(pedido);
        } catch (const ENetError &e) {
            // A token pulled out during the exchange shows as a failed handshake: say what it is.
            if (pedido.clientKeyOnToken)
                m_ssl.ConferirToken();
            // For a key on a token this is reached only if ConferirToken returned; an exception
            // from it takes the place of those below. Time-out and size are tested before the
            // general text, which would otherwise swallow them.
            if (e.IsTimeout())
                throw EFxDFeTimeOut(m_ssl.TimeOutPorThread() ? TextoTimeOutThread : TextoTimeOut);
            if (e.IsTooLarge())
                throw EFxDFeException(
                    QStringLiteral("Resposta do webservice recusada: tamanho acima "
                                   "do limite de ") +
                    QString::number(m_limiteResposta) + QStringLiteral(" bytes") + CRLF +
                    QStringLiteral("URL: ") + url);
            throw EFxDFeException(
                TextoFalha(e.InternalCode(), e.HttpStatus(), url, e.Description(), e.Body()));
        }
    }

    // The transfer itself worked, so the internal code is 0 and the body is passed on in the text.
    // Other 2xx statuses and redirects are refused too.
    if (resposta.httpStatus < 200 || resposta.httpStatus > 202)
        throw EFxDFeException(TextoFalha(0, resposta.httpStatus, url, {}, resposta.body));
    return resposta.body;
}
