#pragma once
// The base of every document writer: the document tree, the options, the alert list and the field
// primitive AddNode, which renders a value by its kind, checks sizes and occurrences and records
// each deviation as an alert line instead of failing. Owns its options and its document. Only the
// XML layer raises (EFxXmlException) for misuse; bad or missing values never do.
#include "TFxTipoCampo.h"
#include "TFxXmlDocument.h"
#include "TFxXmlWriterOptions.h"

#include <QStringList>
#include <QVariant>
#include <memory>

class TSignature;
class fixed4;

// A fixed4 handed to AddNode keeps its exact decimal value (no trip through a binary double).
QVariant F4(const fixed4 &value);

class TFxXmlWriter {
public:
    virtual ~TFxXmlWriter();

    TFxXmlWriterOptions &Opcoes() { return *m_opcoes; }
    const TFxXmlWriterOptions &Opcoes() const { return *m_opcoes; }
    TFxXmlDocument &Document() { return m_document; }
    const TFxXmlDocument &Document() const { return m_document; }
    const QStringList &ListaDeAlertas() const { return m_alertas; }

    // The field primitive. ocorrencias: 1 mandatory (an empty value gives an empty element and an
    // alert), 0 optional (an empty value gives nothing), negative never. atributo "name=value" is
    // set on the element. Returns the new element (not linked yet) or a null node.
    TFxXmlNode AddNode(TFxTipoCampo tipo, const QString &ID, const QString &TAG, int min, int max,
                       int ocorrencias, const QVariant &valor, const QString &descricao = {},
                       bool parseTexto = true, const QString &atributo = {});
    // The same with the names as UTF-8 literals, as the document writers spell them: a name is
    // turned into text only when an alert needs it.
    TFxXmlNode AddNode(TFxTipoCampo tipo, const char *ID, const char *TAG, int min, int max,
                       int ocorrencias, const QVariant &valor, const char *descricao = "",
                       bool parseTexto = true, const char *atributo = "");
    // CNPJ or CPF by the length of the letters and digits of valor (1 to 11: CPF).
    TFxXmlNode AddNodeCNPJCPF(const QString &IDCNPJ, const QString &IDCPF, const QString &valor,
                              bool preencherZeros = true, bool obrigatorio = true);
    // A CNPJ of exactly 14 characters (alphanumeric allowed); an empty element for a foreign
    // country.
    TFxXmlNode AddNodeCNPJ(const QString &ID, const QString &valor, int codPais = 1058,
                           bool obrigatorio = true);
    // The XML-DSig Signature element built from the model's signature record.
    TFxXmlNode GerarSignature(const TSignature &signature);

    // Formats one alert with the template and appends it; blank alerts are dropped.
    void wAlerta(const QString &ID, const QString &TAG, const QString &descricao,
                 const QString &alerta);
    QString FiltrarTexto(const QString &text) const;

protected:
    explicit TFxXmlWriter(std::unique_ptr<TFxXmlWriterOptions> opcoes);
    void LimparAlertas() { m_alertas.clear(); }

    TFxXmlDocument m_document;

private:
    template <typename Nome>
    TFxXmlNode adicionar(TFxTipoCampo tipo, const Nome &ID, const Nome &TAG, int min, int max,
                         int ocorrencias, const QVariant &valor, const Nome &descricao,
                         bool parseTexto, const Nome &atributo);

    std::unique_ptr<TFxXmlWriterOptions> m_opcoes;
    QStringList m_alertas;
};
