#pragma once
// What leaves Trevix for an invoice once the engine holds its document: the printed DANFE (and its
// PDF), the exported XML and PDF files, and the e-mail to the recipient with copies to the sales
// representative and the company. Actions on the marked rows and the routines the send uses after
// an authorisation. Failures are shown and end the action with a silent abort (EAbort); an SMTP
// failure keeps what was already sent.
#include "ContextoAcoes.h"

#include <QString>

class SaidaNFe {
public:
    explicit SaidaNFe(ContextoAcoes &ctx) : m_ctx(ctx) {}

    // Prints the engine's document: once with a preview, else numCopias times (none for 0 or
    // less), writing the PDF each time.
    void MeuImprimir(int numCopias, bool preview);
    // The copies from "Nº de cópias": 0 when it is not a whole number.
    int NumCopias() const;
    // E-mails the engine's first document to para, with the current row's number and RCA.
    void EnviarEmail(const QString &para);

    void bbImprimirClick();
    void bbExportarClick();
    void bbEmailClick();

private:
    ContextoAcoes &m_ctx;
};
