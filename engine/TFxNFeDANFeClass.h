#pragma once
// What the engine needs of a DANFE component (TFxNFe::DANFE): print or write as PDF the documents
// of the engine's collection, one document, or an event. The DANFE component (engine/danfe)
// implements it. A component is linked to at most one engine (its owner's services) and the link
// is kept both ways: setFxNFe and ServicosDoDono::setDANFE do the same thing, and destroying a
// linked component unlinks it, so the engine never keeps a dangling DANFE. Printing failures raise
// EFxDFeException.
//
// A null nfe means every document of the linked engine's NotasFiscais, in order.
#include "EnumsIde.h"

#include <QString>

class QIODevice;
class ServicosDoDono;
class TNFe;

class TFxNFeDANFeClass {
public:
    TFxNFeDANFeClass() = default;
    virtual ~TFxNFeDANFeClass();
    TFxNFeDANFeClass(const TFxNFeDANFeClass &) = delete;
    TFxNFeDANFeClass &operator=(const TFxNFeDANFeClass &) = delete;

    ServicosDoDono *FxNFe() const { return m_fxNFe; }
    void setFxNFe(ServicosDoDono *engine);

    // Portrait or landscape; a new document's tpImp comes from here.
    TFxTipoImpressao TipoDANFE = tiRetrato;
    // Folder of the PDF files; empty means the component's default folder.
    QString PathPDF;
    // Set while a cancelled document is printed.
    bool NFeCancelada = false;
    // The summary line of the receipt stub: shown or not, and its text (empty: the emission date,
    // recipient and total).
    bool ExibeResumoCanhoto = true;
    QString TextoResumoCanhoto;

    virtual void ImprimirDANFE(const TNFe *nfe = nullptr) = 0;
    virtual void ImprimirDANFECancelado(const TNFe *nfe = nullptr) = 0;
    virtual void ImprimirDANFEResumido(const TNFe *nfe = nullptr) = 0;
    // Writes one PDF file per document; returns the name of the last file written.
    virtual QString ImprimirDANFEPDF(const TNFe *nfe = nullptr) = 0;
    virtual void ImprimirDANFEPDF(QIODevice &stream, const TNFe *nfe = nullptr) = 0;
    virtual QString ImprimirDANFEResumidoPDF(const TNFe *nfe = nullptr) = 0;
    virtual void ImprimirDANFEResumidoPDF(QIODevice &stream, const TNFe *nfe = nullptr) = 0;
    // The events of the engine's EventoNFe, with the document they refer to when given.
    virtual void ImprimirEVENTO(const TNFe *nfe = nullptr) = 0;
    virtual QString ImprimirEVENTOPDF(const TNFe *nfe = nullptr) = 0;
    // The engine's voiding request.
    virtual void ImprimirINUTILIZACAO(const TNFe *nfe = nullptr) = 0;
    virtual QString ImprimirINUTILIZACAOPDF(const TNFe *nfe = nullptr) = 0;

private:
    friend class ServicosDoDono;
    ServicosDoDono *m_fxNFe = nullptr;
};
