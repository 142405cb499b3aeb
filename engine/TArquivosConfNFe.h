#pragma once
// Where the engine writes its files (Configuracoes.Arquivos): the save folder, the schema folder,
// the service table file, and the folder levels below the save folder for documents, events and
// voiding requests (GetPath and its three forms). GetPath creates the folder it returns and raises
// EFxDFeException when that is impossible; the rest never throws.
#include "ConfiguracoesTypes.h"
#include "TDateTime.h"

#include <QList>
#include <QString>

class TConfiguracoesNFe;
class TDFeSSL;

class TArquivosConfNFe {
public:
    TArquivosConfNFe(TConfiguracoesNFe &owner, TDFeSSL &ssl);
    TArquivosConfNFe(const TArquivosConfNFe &) = delete;
    TArquivosConfNFe &operator=(const TArquivosConfNFe &) = delete;

    // Each falls back to its default when set empty: the application folder + "Docs", + "Schemas",
    // + WebServices.ResourceName + ".ini".
    QString PathSalvar() const;
    void setPathSalvar(const QString &value) { m_pathSalvar = value; }
    QString PathSchemas() const;
    void setPathSchemas(const QString &value) { m_pathSchemas = value; }
    QString IniServicos() const;
    void setIniServicos(const QString &value) { m_iniServicos = value; }

    bool Salvar = true;
    bool SalvarApenasNFeProcessadas = false;
    bool SalvarEvento = false;
    // The date level of a document folder is the document's dEmi (else the current date).
    bool EmissaoPathNFe = false;
    bool SepararPorCNPJ = false;
    bool SepararPorIE = false;
    bool SepararPorModelo = false;
    bool SepararPorAno = false;
    // Clearing it clears SepararPorDia.
    bool SepararPorMes() const { return m_separarPorMes; }
    void setSepararPorMes(bool value);
    // Setting it sets SepararPorMes.
    bool SepararPorDia() const { return m_separarPorDia; }
    void setSepararPorDia(bool value);
    bool AdicionarLiteral = false;
    // The folder levels in order. Filled from the flags the first time a folder is computed, when
    // it is empty; from then on the flags no longer change the order (the date flags still shape
    // the date level).
    QList<TTagOrdenacaoPath> OrdenacaoPath;
    // Specific folders; empty ones fall back to PathSalvar.
    QString PathNFe;
    QString PathInu;
    QString PathEvento;
    bool NormatizarMunicipios = false;
    QString PathArquivoMunicipios;

    // The folder below base (or PathSalvar when base is empty) for the given document data, with
    // the levels of OrdenacaoPath; literal is the kind ("NFe", "Evento", "Inu"). The CNPJ level
    // takes the certificate's CNPJ when cnpj is empty; data 0 means today. Created when missing;
    // returned without a trailing separator.
    QString GetPath(const QString &base, const QString &literal, const QString &cnpj = {},
                    const QString &ie = {}, TDateTime data = 0, const QString &modelo = {});
    // Folder of NF-e files; modelo is the document's model code (0: Geral.ModeloDF).
    QString GetPathNFe(TDateTime data = 0, const QString &cnpj = {}, const QString &ie = {},
                       int modelo = 0);
    // Folder of event files; with AdicionarLiteral one more level named nomeEvento.
    QString GetPathEvento(const QString &nomeEvento, const QString &cnpj = {},
                          const QString &ie = {}, TDateTime data = 0);
    // Folder of voiding files; the CNPJ level only when SepararPorCNPJ is on.
    QString GetPathInu(const QString &cnpj = {}, const QString &ie = {}, TDateTime data = 0,
                       int modelo = 0);

private:
    void preencherOrdenacaoPath();
    QString cnpjDoCertificado();

    TConfiguracoesNFe &m_owner;
    TDFeSSL &m_ssl;
    QString m_pathSalvar;
    QString m_pathSchemas;
    QString m_iniServicos;
    bool m_separarPorMes = false;
    bool m_separarPorDia = false;
};
