#pragma once
// The service-address table (FxNFeServicos): one INI section per model, authority and environment
// ("NFe_SP_H") holding the addresses of that authority's services, with "Usar" delegating to
// another section and "WSDL"/"SoapAction" naming sections that give namespaces and SOAP actions.
// Sections and keys are compared without regard to case. LerServico raises EFxDFeException with the
// operator's texts when no address can be found; loading never throws (a missing resource is an
// empty table).
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// Where a service lives: its address, the version its key was found with, and the namespace and
// action the table gives for it (empty when the table leaves the defaults).
struct TEnderecoServico {
    QString URL;
    double Versao = 0;
    QString Servico;
    QString SoapAction;
};

class TServicosIni {
public:
    TServicosIni() = default;
    // nomeRecurso names both the table (in the error messages) and the embedded resource.
    TServicosIni(const QByteArray &texto, const QString &nomeRecurso);

    // The table from arquivo when that file exists, else from the embedded resource
    // ":/" + nomeRecurso + ".ini".
    static TServicosIni Carregar(const QString &arquivo, const QString &nomeRecurso);

    const QString &NomeRecurso() const { return m_nomeRecurso; }
    bool ExisteSecao(const QString &secao) const;
    // The value of a key in a section, empty when either is missing.
    QString Valor(const QString &secao, const QString &chave) const;

    // The key of servico in one section: servico_<versao> when present and not empty, else the
    // key of servico with the highest version not above versao, else servico alone.
    // versaoEncontrada receives the version of the key used (0 for the unversioned key or none).
    QString LerChaveServico(const QString &secao, const QString &servico, double versao,
                            double *versaoEncontrada = nullptr) const;

    // The whole resolution: the section, then the sections its "Usar" entries name, until an
    // address turns up; "WSDL" and "SoapAction" of every section met give namespace and action
    // (the first found wins). Raises when a section is missing, when the last one has no "Usar",
    // and when a section is met twice.
    TEnderecoServico LerServico(const QString &secao, const QString &servico, double versao) const;

private:
    using Secao = QHash<QString, QString>; // key in lower case -> value
    const Secao *secao(const QString &nome) const;

    QString m_nomeRecurso;
    QHash<QString, Secao> m_secoes; // section name in lower case
};
