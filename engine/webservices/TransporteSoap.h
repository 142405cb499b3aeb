#pragma once
// Sends one SOAP envelope to an authority the way the engine's settings say: the HTTP library of
// SSLHttpLib (libcurl behind httpWinHttp, httpWinINet and httpOpenSSL; httpNone and httpIndy send
// nothing), https addresses only, TLS version from SSLType, the loaded certificate as client
// certificate (PEM in memory only, wiped after use), the server checked against the CA bundle
// setting (the system's roots when empty), the time-out over the whole transfer, the answer's size
// cap, the proxy, and the engine's request lock. The transfer runs on the caller's thread and ends
// with the time-out (TimeOutPorThread keeps only its own time-out text). Raises EFxDFeTimeOut when
// the server does not answer in time and EFxDFeException with the transport failure text for
// everything else.
#include <QByteArray>
#include <QString>

class TDFeSSL;

class TransporteSoap {
public:
    static constexpr qint64 LimitePadrao = 5 * 1024 * 1024;
    TransporteSoap(TDFeSSL &ssl, const QString &caBundle, qint64 limiteResposta = LimitePadrao);

    // The answer body of a POST with status 200 to 202.
    QByteArray Enviar(const QByteArray &envelope, const QString &url, const QString &soapAction);

    // "Erro Interno: " + code + CRLF + "Erro HTTP: " + status + CRLF + "URL: " + url + CRLF +
    // description + CRLF + body.
    static QString TextoFalha(int codigoInterno, int statusHttp, const QString &url,
                              const QString &descricao, const QByteArray &corpo);

private:
    TDFeSSL &m_ssl;
    QString m_caBundle;
    qint64 m_limiteResposta;
};
