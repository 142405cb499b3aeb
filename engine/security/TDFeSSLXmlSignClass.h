#pragma once
// The XML signature and schema back end of TDFeSSL (setting SSLXmlSignLib). This base class serves
// the choices this system does not provide (xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom): every
// operation fails with a clear message. TDFeSSLXmlSignLibXml2 is the one in use. Throws
// EFxDFeException.
#include "DFeSSLTypes.h"

#include <QByteArray>
#include <QString>

class TDFeSSL;

class TDFeSSLXmlSignClass {
public:
    TDFeSSLXmlSignClass(TDFeSSL &dfeSSL, TSSLXmlSignLib lib) : FpDFeSSL(dfeSSL), m_lib(lib) {}
    virtual ~TDFeSSLXmlSignClass() = default;
    TDFeSSLXmlSignClass(const TDFeSSLXmlSignClass &) = delete;
    TDFeSSLXmlSignClass &operator=(const TDFeSSLXmlSignClass &) = delete;

    virtual QByteArray Assinar(const QByteArray &conteudoXML, const QString &docElement,
                               const QString &infElement);
    virtual bool Validar(const QByteArray &conteudoXML, const QString &arqSchema, QString &msgErro);
    virtual bool VerificarAssinatura(const QByteArray &conteudoXML, QString &msgErro);

protected:
    [[noreturn]] void FalharIndisponivel() const;

    TDFeSSL &FpDFeSSL;
    TSSLXmlSignLib m_lib;
};
