#pragma once
// What the message dialog looks like for a set of kinds: which buttons and icons show, where the
// buttons stand, their captions, the window caption and the button that takes the focus. Kept apart
// from the widgets so that the same rules answer a message when no window can be shown. A plain
// value; nothing throws.
#include "TTipoMensagem.h"

#include <QString>
#include <array>

class FormMensLayout {
public:
    enum Botao { Nenhum = -1, bbSim = 0, bbNao, bbCancel, bbOk };
    enum Icone { ImgExc = 0, ImgGrav, ImgAdv, ImgInfo, ImgConf, ImgResAEC };

    struct EstadoBotao {
        bool Visivel = false;
        int Left = 0;
        QString Caption;
        int ModalResult = 0;
    };

    // The dialog as designed, before any kind is applied.
    FormMensLayout();

    // Adds the steps of every kind in the set, in the kinds' order; a step only adds.
    void Aplicar(TTipoMensagens tipos);

    const EstadoBotao &Estado(Botao botao) const { return m_botoes.at(botao); }
    bool IconeVisivel(Icone icone) const { return m_icones.at(icone); }
    const QString &Caption() const { return m_caption; }
    Botao Foco() const { return m_foco; }

    // The answer when nobody can press a button: OK when the dialog offers it, otherwise what
    // closing the window gives (2), which callers already take as "not confirmed". Never yes or no.
    int ResultadoSemOperador() const;

    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;
    static constexpr int mrYes = 6;
    static constexpr int mrNo = 7;

    // Design geometry of the client area and its parts, in pixels.
    static constexpr int LarguraCliente = 377;
    static constexpr int AlturaCliente = 158;
    static constexpr int TopoBotoes = 130;
    static constexpr int LarguraBotao = 75;
    static constexpr int AlturaBotao = 25;

private:
    void Mostrar(Botao botao) { m_botoes.at(botao).Visivel = true; }
    // The button takes the other's current left position.
    void NoLugarDe(Botao botao, Botao outro) {
        m_botoes.at(botao).Left = m_botoes.at(outro).Left;
        Mostrar(botao);
    }

    std::array<EstadoBotao, 4> m_botoes;
    std::array<bool, 6> m_icones{};
    QString m_caption;
    Botao m_foco = Nenhum;
};
