#pragma once
// The DANFE component (FxNFeDANFeRL1 on the data module): prints, previews and writes as PDF the
// DANFE of the engine's documents, portrait (TfrlDANFeRLRetrato) or landscape
// (TfrlDANFeRLPaisagem), and the print of an event (TfrlDANFeEventoRLRetrato). Its public fields
// are the settings the templates read. Printing goes through the ReportPrintHandler the window
// supplies (not owned); PDF files are written by the component itself. Failures raise
// EFxDFeException with the operator's text.
#include "DANFeTipos.h"
#include "TCasasDecimais.h"
#include "TExpandeLogoMarcaConfig.h"
#include "TFonteDANFe.h"
#include "TFxNFeDANFeClass.h"

#include <QString>
#include <functional>
#include <vector>

class ReportLayout;
class ReportPrintHandler;
class TEventoDANFe;
class TNFe;
struct PdfMetadata;

class TFxNFeDANFeRL : public TFxNFeDANFeClass {
public:
    TFxNFeDANFeRL();
    ~TFxNFeDANFeRL() override;

    // Layout and contents.
    bool Etiqueta = false;
    QString Logo;
    bool LogoEmCima = false;
    bool ExpandeLogoMarca = false;
    TExpandeLogoMarcaConfig ExpandeLogoMarcaConfig;
    int TamanhoLogoHeight = 0;
    int TamanhoLogoWidth = 0;
    int RecuoEmpresa = 0;
    int RecuoEndereco = 0;
    int RecuoLogo = 0;
    QString Marcadagua;
    TFonteDANFe Fonte;
    int LarguraCodProd = 54;
    int AltLinhaComun = 30;
    int EspacoEntreProdutos = 7;
    bool AlternaCoresProdutos = false;
    TCasasDecimais CasasDecimais;
    TImprimeValor ImprimeValor = iuComercial;
    bool ImprimeCodigoEan = false;
    bool ImprimeNomeFantasia = false;
    TImprimeDescAcrescItem ImprimeDescAcrescItem = idaiSempre;
    TExibeInforAdicProduto ExibeInforAdicProduto = infDescricao;
    bool ExibeTotalTributosItem = false;
    TTributosPercentual TributosPercentual = ptValorProdutos;
    bool ImprimeXPedNItemPed = false;
    bool ImprimeDetalhamentoEspecifico = true;
    bool QuebraLinhaEmDetalhamentos = true;
    TImprimeTributos ImprimeTributos = trbNormal;
    bool ExibeCampoFatura = true;
    bool ExibeCampoDuplicata = true;
    TExibeCampoDePagamento ExibeCampoDePagamento = eipNunca;
    bool ExibeDadosISSQN = false;
    bool ExibeDadosDocReferenciados = true;
    bool ExibeDadosInscricaoSuframa = true;
    bool ImprimeInfContr = true;
    TPosCanhoto PosCanhoto = prCabecalho;
    TPosCanhotoLayout PosCanhotoLayout = prlPadrao;
    bool FormularioContinuo = false;
    bool ExpandirDadosAdicionaisAuto = false;
    bool ImprimeContinuacaoDadosAdicionaisPrimeiraPagina = false;
    bool FormatarNumeroDocumento = true;
    QString ProtocoloNFe;

    // Identification in the footer and under the issuer's address.
    QString Sistema;
    QString Usuario;
    QString Site;
    QString Email;

    // Printing.
    QString Impressora;
    bool MostraPreview = true;
    bool MostraSetup = false;
    bool MostraStatus = true;
    int NumCopias = 1;

    // PDF placement: PathPDF (inherited) names the folder; a PathPDF that ends in a file name
    // gives the folder and NomeDocumento at once.
    bool UsaSeparadorPathPDF = false;
    QString NomeDocumento;

    // Report margins in millimetres and the scale change.
    double MargemSuperior = 8;
    double MargemInferior = 8;
    double MargemEsquerda = 6;
    double MargemDireita = 5.1;
    bool AlterarEscalaPadrao = false;
    int NovaEscala = 96;

    // The window's printer and preview (not owned); printing without one raises.
    ReportPrintHandler *PrintHandler() const { return m_printHandler; }
    void setPrintHandler(ReportPrintHandler *handler) { m_printHandler = handler; }

    // The events ImprimirEVENTO prints. Without a source set, the linked engine's event batch is
    // (EventoNFe) is used; tests and tools hand their own list.
    using FonteEventos = std::function<std::vector<TEventoDANFe>()>;
    void setFonteEventos(FonteEventos fonte) { m_fonteEventos = std::move(fonte); }

    // The files the last ImprimirDANFEPDF / ImprimirEVENTOPDF wrote, one per line.
    const QString &ArquivoPDF() const { return m_arquivoPDF; }

    // The engine's line-break character in texts ("|" without a linked engine).
    QString QuebraDeLinha() const;

    void ImprimirDANFE(const TNFe *nfe = nullptr) override;
    void ImprimirDANFECancelado(const TNFe *nfe = nullptr) override;
    void ImprimirDANFEResumido(const TNFe *nfe = nullptr) override;
    QString ImprimirDANFEPDF(const TNFe *nfe = nullptr) override;
    void ImprimirDANFEPDF(QIODevice &stream, const TNFe *nfe = nullptr) override;
    // Raises "AStream precisa estar definido" for a null stream.
    void ImprimirDANFEPDF(QIODevice *stream, const TNFe *nfe);
    QString ImprimirDANFEResumidoPDF(const TNFe *nfe = nullptr) override;
    void ImprimirDANFEResumidoPDF(QIODevice &stream, const TNFe *nfe = nullptr) override;
    void ImprimirEVENTO(const TNFe *nfe = nullptr) override;
    QString ImprimirEVENTOPDF(const TNFe *nfe = nullptr) override;
    void ImprimirINUTILIZACAO(const TNFe *nfe = nullptr) override;
    QString ImprimirINUTILIZACAOPDF(const TNFe *nfe = nullptr) override;

    // The laid-out DANFE of one document with the current settings, as it would print (pdf false)
    // or be written as PDF (pdf true): what the operations above print, for tests and benchmarks.
    ReportLayout GerarLayout(const TNFe &nfe, bool pdf = false);
    ReportLayout GerarLayoutEvento(const TEventoDANFe &evento, const TNFe *nfe, bool pdf = false);
    // The full path ImprimirDANFEPDF writes for a document. Raises for a blank name or a folder
    // that cannot be created (the folder is created here).
    QString NomeArquivoPDF(const TNFe &nfe);
    // The PDF document information of a document's DANFE.
    PdfMetadata MetadadosPDF(const TNFe &nfe) const;

private:
    std::vector<const TNFe *> documentos(const TNFe *nfe) const;
    std::vector<TEventoDANFe> eventos() const;
    const TNFe *documentoDoEvento(const TEventoDANFe &evento, const TNFe *nfe) const;
    void imprimir(const std::vector<ReportLayout> &job, const QString &titulo,
                  const PdfMetadata &metadados);
    QString pastaPDF(QString *nomeNaPasta) const;

    ReportPrintHandler *m_printHandler = nullptr;
    FonteEventos m_fonteEventos;
    QString m_arquivoPDF;
};
