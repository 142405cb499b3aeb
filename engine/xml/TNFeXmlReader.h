#pragma once
// Fills a document model (TNFe, given at creation, not owned) from NF-e XML text: a bare NFe
// element or a processed nfeProc with its authorisation protocol. It is the inverse of
// TNFeXmlWriter for every group the writer writes, so writing the model read back gives the same
// document. Meant for a fresh model: lists are appended to, not replaced. LerXml raises
// EFxNFeException for a missing target, an empty text, a document without infNFe or without its
// Id/versao attributes (the model keeps what was read before), and EFxXmlException when the text
// does not parse. Unknown or malformed values never raise: they read as the empty value of their
// kind.
#include "TFxXmlReader.h"
#include "TNFe.h"

class TNFeXmlReader : public TFxXmlReader {
public:
    explicit TNFeXmlReader(TNFe *nfe);

    TNFe *NFe() const { return m_nfe; }
    bool LerXml();

private:
    void Ler_Protocolo(const TFxXmlNode &protNFe);
    void Ler_InfNFe(const TFxXmlNode &infNFe);
    void Ler_Ide(const TFxXmlNode &no);
    void Ler_Emit(const TFxXmlNode &no);
    void Ler_Endereco(const TFxXmlNode &no, TEndereco &endereco);
    void Ler_Avulsa(const TFxXmlNode &no);
    void Ler_Dest(const TFxXmlNode &no);
    void Ler_Local(const TFxXmlNode &no, TLocal &local);
    void Ler_Det(const TFxXmlNode &no);
    void Ler_Prod(const TFxXmlNode &no, TProd &prod);
    void Ler_Imposto(const TFxXmlNode &no, TImposto &imposto);
    void Ler_ICMS(const TFxXmlNode &no, TICMS &icms);
    void Ler_IBSCBS(const TFxXmlNode &no, TIBSCBS &ibscbs);
    void Ler_Total(const TFxXmlNode &no);
    void Ler_Transp(const TFxXmlNode &no);
    void Ler_Cobr(const TFxXmlNode &no);
    void Ler_Pag(const TFxXmlNode &infNFe);
    void Ler_InfAdic(const TFxXmlNode &no);
    void Ler_Finais(const TFxXmlNode &infNFe);
    void Ler_Signature(const TFxXmlNode &no);

    TNFe *m_nfe;
    double m_versao = 4.0;
};
