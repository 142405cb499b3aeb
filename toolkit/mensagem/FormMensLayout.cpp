/*
 * Works out the state of the message dialog without any widgets. The constructor hides all four
 * buttons at their design positions, Aplicar shows and moves them for the kinds in the set, and
 * the accessors are read afterwards. Moves start from the current positions, so the result depends
 * on applying a set once to a fresh object.
 */
#include "FormMensLayout.h"

// The entries follow the order of the Botao values, which index this array.
FormMensLayout::FormMensLayout()
    : m_botoes{{{false, 49, QStringLiteral("&Sim"), mrYes},
                {false, 133, QStringLiteral("&Não"), mrNo},
                {false, 216, QStringLiteral("&Cancelar"), mrCancel},
                {false, 300, QStringLiteral("&OK"), mrOk}}},
      m_caption(QStringLiteral("Confirmar Exclusão de Arquivos")) {}

void FormMensLayout::Aplicar(TTipoMensagens tipos) {
    // The order of the tests matters: a later kind's caption and focus replace an earlier one's,
    // and each move reads the position the other button has at that moment.
    if (tipos.Contains(tmExclusao)) {
        // Cancel and OK only lend their positions and are not shown by this step: from the design
        // state Sim goes to 216 and Não to 300.
        NoLugarDe(bbSim, bbCancel);
        NoLugarDe(bbNao, bbOk);
        m_icones[ImgExc] = true;
        m_caption = QStringLiteral("Mensagem Confirma Exclusão");
        m_foco = bbNao;
    }
    if (tipos.Contains(tmGravacao)) {
        // Works from left to right, each button taking a place not yet changed: Sim 133, Não 216,
        // Cancel 300. Moving Não first would put Sim at 216 too.
        NoLugarDe(bbSim, bbNao);
        NoLugarDe(bbNao, bbCancel);
        NoLugarDe(bbCancel, bbOk);
        m_icones[ImgGrav] = true;
        m_caption = QStringLiteral("Mensagem Confirma Gravação");
        m_foco = bbCancel;
    }
    if (tipos.Contains(tmAdvertencia)) {
        Mostrar(bbOk);
        m_icones[ImgAdv] = true;
        m_caption = QStringLiteral("Mensagem de Advertência");
        m_foco = bbOk;
    }
    if (tipos.Contains(tmInformacao)) {
        Mostrar(bbOk);
        m_icones[ImgInfo] = true;
        m_caption = QStringLiteral("Mensagem de Informação");
        m_foco = bbOk;
    }
    if (tipos.Contains(tmConfirmacao)) {
        NoLugarDe(bbSim, bbCancel);
        NoLugarDe(bbNao, bbOk);
        m_icones[ImgConf] = true;
        m_caption = QStringLiteral("Mensagem de Confirmação");
        m_foco = bbNao;
    }
    if (tipos.Contains(tmResAC)) {
        NoLugarDe(bbSim, bbCancel);
        m_botoes[bbSim].Caption = QStringLiteral("&Alterar");
        NoLugarDe(bbCancel, bbOk);
        m_botoes[bbCancel].Caption = QStringLiteral("&Cancelar");
        m_icones[ImgResAEC] = true;
        m_caption = QStringLiteral("Atenção");
        m_foco = bbCancel;
    }
    // Only captions change, not results: Alterar still answers mrYes (6) and Excluir mrNo (7).
    if (tipos.Contains(tmResAEC)) {
        NoLugarDe(bbSim, bbNao);
        m_botoes[bbSim].Caption = QStringLiteral("&Alterar");
        NoLugarDe(bbNao, bbCancel);
        m_botoes[bbNao].Caption = QStringLiteral("&Excluir");
        NoLugarDe(bbCancel, bbOk);
        m_botoes[bbCancel].Caption = QStringLiteral("&Cancelar");
        m_icones[ImgResAEC] = true;
        m_caption = QStringLiteral("Atenção");
        m_foco = bbSim;
    }
}

// tmErro has no step in Aplicar, so alone it shows no OK and gives 2; tmInformacao gives 1.
int FormMensLayout::ResultadoSemOperador() const {
    return m_botoes[bbOk].Visivel ? mrOk : mrCancel;
}
