#pragma once
// The engine's ordered collection of documents (TFxNFe::NotasFiscais). Owns its NotaFiscal items;
// references to items stay valid until Clear. Operations on the whole collection go through each
// document in order and stop at the first failure (raised as EFxNFeException/EFxDFeException);
// Items raises EArgumentOutOfRangeException outside 0 .. Count() - 1.
#include "NotaFiscal.h"

#include <QString>
#include <deque>
#include <memory>

class QIODevice;
class ServicosDoDono;
class TFxNFeDANFeClass;

class TNotasFiscais {
public:
    explicit TNotasFiscais(ServicosDoDono &owner);
    ~TNotasFiscais();
    TNotasFiscais(const TNotasFiscais &) = delete;
    TNotasFiscais &operator=(const TNotasFiscais &) = delete;

    // A new document with the engine's defaults, appended.
    NotaFiscal &Add();
    NotaFiscal &Items(int index) const;
    NotaFiscal &operator[](int index) const { return Items(index); }
    int Count() const { return int(m_items.size()); }
    void Clear();
    // The position of a document in the collection, -1 when it is not one of ours.
    int IndexOf(const TNFe &nfe) const;

    void GerarNFe();
    void Assinar();
    void Validar();
    // False with one line per failing document in erros ("Nenhuma NFe carregada" when empty).
    bool VerificarAssinatura(QString &erros);
    // Adds one document per NFe/nfeProc/procNFe found in the text; true when the collection is
    // not empty afterwards.
    bool LoadFromString(const QString &xml, bool gerarNFe = false);
    // Reads the file's bytes (a UTF-8 byte-order mark dropped); NomeArq of the documents added is
    // the path. A file that cannot be read raises.
    bool LoadFromFile(const QString &caminhoArquivo, bool gerarNFe = false);
    // Every document's GravarXML, with the folder and name split from the argument.
    bool GravarXML(const QString &pathNomeArquivo = {});

    // Forwarded to the linked DANFE for the whole collection ("Componente DANFE não associado."
    // without one).
    void Imprimir();
    void ImprimirCancelado();
    void ImprimirResumido();
    void ImprimirPDF();
    void ImprimirPDF(QIODevice &stream);
    void ImprimirResumidoPDF();
    void ImprimirResumidoPDF(QIODevice &stream);

    ServicosDoDono &Dono() const { return m_owner; }

private:
    TFxNFeDANFeClass *danfe() const;

    ServicosDoDono &m_owner;
    std::deque<std::unique_ptr<NotaFiscal>> m_items;
};
