#pragma once
// The text of the DANFE's "INFORMAÇÕES COMPLEMENTARES" box, composed from the document in the
// published order: FS protocol, SUFRAMA, payments, referenced documents, fiscal texts and
// observations, the issuer's text and the contingency lines, with the engine's line-break
// character turned into line breaks. Throws nothing.
#include <QString>

class TFxNFeDANFeRL;
class TNFe;

class DANFeTextoDadosAdicionais {
public:
    DANFeTextoDadosAdicionais(const TFxNFeDANFeRL &config, const QString &quebraLinha);

    QString Montar(const TNFe &nfe) const;
    // The referenced documents' part (each label once), ending with the break character; empty
    // when there are none.
    QString DocumentosReferenciados(const TNFe &nfe) const;

private:
    QString pagamentos(const TNFe &nfe) const;

    const TFxNFeDANFeRL &m_config;
    QString m_quebra;
};
