#include "TransporteSoap.h"

#include "EFxDFeTimeOut.h"
#include "EnvelopeSoap.h"
#include "HttpsPost.h"
#include "NetError.h"
#include "TDFeSSL.h"

#include <QElapsedTimer>
#include <QMutexLocker>
#include <QThread>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

namespace {
const QString CRLF = QStringLiteral("\r\n");
const QString TextoTimeOut = QStringLiteral("Connection Time Out");

bool bibliotecaDisponivel(TSSLHttpLib lib) {
    return lib == httpWinHttp || lib == httpWinINet || lib == httpOpenSSL;
}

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
    if (!segredo.isEmpty()) {
        segredo.fill('\0');
        segredo.clear();
    }
}

// The request runs on its own thread while the caller waits in short steps; a thread that
// outlives the wait keeps its own copy of everything and ends with libcurl's time-out.
struct EnvioEmThread {
    HttpsRequest pedido;
    std::atomic<bool> terminado{false};
    std::optional<HttpsResponse> resposta;
    std::optional<ENetError> erroRede;
    QString erro;
};
} // namespace

TransporteSoap::TransporteSoap(TDFeSSL &ssl, const QString &caBundle)
    : m_ssl(ssl), m_caBundle(caBundle) {}

QString TransporteSoap::TextoFalha(int codigoInterno, int statusHttp, const QString &url,
                                   const QString &descricao, const QByteArray &corpo) {
    return QStringLiteral("Erro Interno: ") + QString::number(codigoInterno) + CRLF +
           QStringLiteral("Erro HTTP: ") + QString::number(statusHttp) + CRLF +
           QStringLiteral("URL: ") + url + CRLF + descricao + CRLF + QString::fromUtf8(corpo);
}

QByteArray TransporteSoap::Enviar(const QByteArray &envelope, const QString &url,
                                  const QString &soapAction) {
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
    pedido.timeoutMs = m_ssl.TimeOut() > 0 ? m_ssl.TimeOut() : 5000;
    pedido.tls = versaoTls(m_ssl.SSLType());
    pedido.caBundle = m_caBundle;
    pedido.proxyHost = m_ssl.ProxyHost();
    pedido.proxyPort = m_ssl.ProxyPort().toInt();
    pedido.proxyUser = m_ssl.ProxyUser();
    pedido.proxyPassword = m_ssl.ProxyPass();
    const bool temCertificado = !m_ssl.NumeroSerie().isEmpty() || !m_ssl.ArquivoPFX().isEmpty() ||
                                !m_ssl.DadosPFX().isEmpty() || !m_ssl.URLPFX().isEmpty();
    if (m_ssl.UseCertificateHTTP() && temCertificado &&
        url.startsWith(QStringLiteral("https:"), Qt::CaseInsensitive)) {
        ClientCertificateMaterial material = m_ssl.CertificadoCliente();
        pedido.clientCertificatePem = material.certificatePem + material.chainPem;
        pedido.clientKeyPem = std::move(material.privateKeyPem);
    }

    HttpsResponse resposta;
    if (m_ssl.TimeOutPorThread()) {
        const int limite = pedido.timeoutMs;
        // The waiting caller decides the time-out; the request itself gets longer, so that the
        // thread ends on its own afterwards instead of racing the caller to the same moment.
        pedido.timeoutMs = limite * 2;
        auto envio = std::make_shared<EnvioEmThread>();
        envio->pedido = std::move(pedido);
        std::thread([envio] {
            try {
                envio->resposta = HttpsPost::send(envio->pedido);
            } catch (const ENetError &e) {
                envio->erroRede = e;
            } catch (const std::exception &e) {
                envio->erro = QString::fromUtf8(e.what());
            }
            apagar(envio->pedido.clientKeyPem);
            envio->terminado = true;
        }).detach();
        QElapsedTimer relogio;
        relogio.start();
        while (!envio->terminado && relogio.elapsed() < limite)
            QThread::msleep(50);
        if (!envio->terminado)
            throw EFxDFeTimeOut(
                QStringLiteral("Timeout - Não foi possível obter a resposta do servidor"));
        if (envio->erroRede) {
            const ENetError &e = *envio->erroRede;
            if (e.IsTimeout())
                throw EFxDFeTimeOut(TextoTimeOut);
            throw EFxDFeException(
                QStringLiteral("Erro na thread de envio: ") +
                TextoFalha(e.InternalCode(), e.HttpStatus(), url, e.Description(), e.Body()));
        }
        if (!envio->erro.isEmpty())
            throw EFxDFeException(QStringLiteral("Erro na thread de envio: ") + envio->erro);
        resposta = *envio->resposta;
    } else {
        QMutexLocker trava(&m_ssl.HttpLock());
        try {
            resposta = HttpsPost::send(pedido);
        } catch (const ENetError &e) {
            apagar(pedido.clientKeyPem);
            if (e.IsTimeout())
                throw EFxDFeTimeOut(TextoTimeOut);
            throw EFxDFeException(
                TextoFalha(e.InternalCode(), e.HttpStatus(), url, e.Description(), e.Body()));
        }
        apagar(pedido.clientKeyPem);
    }

    if (resposta.httpStatus < 200 || resposta.httpStatus > 202)
        throw EFxDFeException(TextoFalha(0, resposta.httpStatus, url, {}, resposta.body));
    return resposta.body;
}
