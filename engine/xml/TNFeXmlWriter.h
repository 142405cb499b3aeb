#pragma once
// Turns one document model (TNFe, bound at creation, not owned) into the XML text of NF-e
// layout 4.00. On the way it computes the access key, the numeric code and the check digit and
// writes them back into the model, as it does the few values the layout forces ("SEM GTIN", the
// homologation recipient name, cEnq "999"). Bad or missing values never stop it: each deviation
// becomes a line of ListaDeAlertas and the XML is produced anyway. Only misuse of the XML layer
// raises (EFxXmlException).
#include "TFxXmlWriter.h"
#include "TNFe.h"
#include "TNFeXmlWriterOptions.h"

#include <functional>

class TNFeXmlWriter : public TFxXmlWriter {
public:
    explicit TNFeXmlWriter(TNFe &nfe);

    TNFeXmlWriterOptions &Opcoes();
    const TNFeXmlWriterOptions &Opcoes() const;
    TNFe &NFe() { return m_nfe; }

    // Generates the whole document; afterwards Xml() holds its text and the model its Id, cDV and
    // cNF.
    bool GerarXml();
    QByteArray Xml() const { return Document().Xml(); }
    // The digits of infNFe.Id followed by "-nfe.xml".
    QString ObterNomeArquivo() const;
    const QString &ChaveDeAcesso() const { return m_chave; }

    // The technical-responsible token pair (from the configuration), used for hashCSRT.
    int IdCSRT = 0;
    QString CSRT;
    // The random source of the numeric code: returns a value in [0, n). Empty means the system's
    // generator.
    std::function<int(int)> SorteioCodigo;

private:
    bool Producao() const;
    bool Forcado(TForcarGeracaoTag opcao) const;
    bool CompraGovernamental() const;
    TFxTipoCampo TipoPercentual() const { return m_decimaisPercentual == 4 ? tcDe4 : tcDe2; }
    TFxTipoCampo TipoUnitario() const { return m_decimaisUnitario == 10 ? tcDe10 : tcDe4; }
    QString DataHora(TDateTime valor) const;
    void AlertaMaximo(const QString &ID, const QString &TAG, const QString &descricao, int maximo);
    void AjustarEndereco(int cPais, int &cMun, QString &xMun, QString &UF);

    void GerarChave();
    TFxXmlNode Gerar_InfNFe();
    TFxXmlNode Gerar_Ide();
    TFxXmlNode Gerar_NFref(TNFrefCollectionItem &ref);
    TFxXmlNode Gerar_Emit();
    TFxXmlNode Gerar_EnderEmit();
    TFxXmlNode Gerar_Avulsa();
    TFxXmlNode Gerar_Dest();
    TFxXmlNode Gerar_EnderDest();
    TFxXmlNode Gerar_Local(const QString &grupo, const QString &prefixo, TLocal &local);
    TFxXmlNode Gerar_IE(const QString &ID, const QString &valor, int ocorrencias);

    TFxXmlNode Gerar_Det(TDetCollectionItem &det, int indice);
    TFxXmlNode Gerar_Prod(TProd &prod);
    TFxXmlNode Gerar_DI(TDICollectionItem &di);
    TFxXmlNode Gerar_VeicProd(TveicProd &veic);
    TFxXmlNode Gerar_Comb(Tcomb &comb);
    TFxXmlNode Gerar_Imposto(TDetCollectionItem &det);
    TFxXmlNode Gerar_ICMS(TICMS &icms);
    struct GrupoICMS;
    static const GrupoICMS &GrupoICMSDe(const char *sufixo);
    enum class ReducaoBC { Sem, Obrigatoria, Opcional };
    void Gerar_ICMSProprio(TFxXmlNode &grupo, TICMS &icms, ReducaoBC reducao);
    void Gerar_ICMSMono(TFxXmlNode &grupo, TICMS &icms);
    void Gerar_ICMSDiferido(TFxXmlNode &grupo, TICMS &icms);
    void Gerar_ICMSCredSN(TFxXmlNode &grupo, TICMS &icms);
    void Gerar_ICMSFCPSTRet(TFxXmlNode &grupo, TICMS &icms);
    void Gerar_ICMSFCP(TFxXmlNode &grupo, TICMS &icms, bool comBase);
    void Gerar_ICMSST(TFxXmlNode &grupo, TICMS &icms, bool opcionais);
    void Gerar_ICMSFCPST(TFxXmlNode &grupo, TICMS &icms);
    void Gerar_ICMSDeson(TFxXmlNode &grupo, TICMS &icms);
    void Gerar_ICMSSTDeson(TFxXmlNode &grupo, TICMS &icms);
    void Gerar_ICMSRetido(TFxXmlNode &grupo, TICMS &icms, bool forcarSubstituto);
    void Gerar_ICMSEfetivo(TFxXmlNode &grupo, TICMS &icms, bool obrigatorio);
    TFxXmlNode Gerar_IPI(TIPI &ipi);
    TFxXmlNode Gerar_II(TII &ii);
    TFxXmlNode Gerar_ISSQN(TISSQN &issqn);
    TFxXmlNode Gerar_PIS(TPIS &pis);
    TFxXmlNode Gerar_PISST(TPISST &pisst);
    TFxXmlNode Gerar_COFINS(TCOFINS &cofins);
    TFxXmlNode Gerar_COFINSST(TCOFINSST &cofinsst);
    TFxXmlNode Gerar_ICMSUFDest(TICMSUFDest &uf);
    TFxXmlNode Gerar_IS(TgIS &is);
    TFxXmlNode Gerar_IBSCBS(TIBSCBS &ibscbs);
    TFxXmlNode Gerar_gIBSCBS(TgIBSCBS &g);
    TFxXmlNode Gerar_gIBSCBSMono(TgIBSCBSMono &g);
    TFxXmlNode Gerar_gCredPres(const QString &grupo, TgCredPres &g);

    TFxXmlNode Gerar_Total();
    TFxXmlNode Gerar_ICMSTot();
    TFxXmlNode Gerar_ISSQNtot();
    TFxXmlNode Gerar_retTrib();
    TFxXmlNode Gerar_IBSCBSTot();
    TFxXmlNode Gerar_Transp();
    TFxXmlNode Gerar_Cobr();
    TFxXmlNode Gerar_Pag();
    TFxXmlNode Gerar_InfIntermed();
    TFxXmlNode Gerar_InfAdic();
    TFxXmlNode Gerar_Exporta();
    TFxXmlNode Gerar_Compra();
    TFxXmlNode Gerar_Cana();
    TFxXmlNode Gerar_InfRespTec();
    TFxXmlNode Gerar_InfSolicNFF();
    TFxXmlNode Gerar_Agropecuario();
    TFxXmlNode Gerar_InfNFeSupl();
    TFxXmlNode Gerar_ProtNFe();
    TFxXmlNode Gerar_ProtNFeLido();
    TFxXmlNode Gerar_Assinatura(const TFxXmlNode &infNFe);

    TNFe &m_nfe;
    QString m_chave;
    int m_decimaisPercentual = 4;
    int m_decimaisUnitario = 10;
    bool m_gerouIBSCBS = false;
};
