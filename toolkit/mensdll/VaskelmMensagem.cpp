// The external message library's entry point: a standard message box with the captions, buttons and
// results that the program's own dialog gives for the same kinds, so that both answer alike.
#include "AutomationString.h"
#include "FormMensLayout.h"
#include "TTipoMensagem.h"
#include "VaskelmDLLExport.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

QMessageBox::Icon Icone(const FormMensLayout &layout) {
    // The last kind's picture wins, as on the program's dialog where it lies on top.
    if (layout.IconeVisivel(FormMensLayout::ImgResAEC))
        return QMessageBox::Warning;
    if (layout.IconeVisivel(FormMensLayout::ImgConf))
        return QMessageBox::Question;
    if (layout.IconeVisivel(FormMensLayout::ImgInfo))
        return QMessageBox::Information;
    if (layout.IconeVisivel(FormMensLayout::ImgAdv))
        return QMessageBox::Warning;
    if (layout.IconeVisivel(FormMensLayout::ImgGrav))
        return QMessageBox::Question;
    if (layout.IconeVisivel(FormMensLayout::ImgExc))
        return QMessageBox::Warning;
    return QMessageBox::Critical;
}

std::int32_t Mostrar(const QString &texto, TTipoMensagens tipos) {
    FormMensLayout layout;
    layout.Aplicar(tipos);

    QMessageBox caixa;
    caixa.setObjectName(QStringLiteral("VaskelmMensagem"));
    caixa.setWindowTitle(layout.Caption());
    caixa.setIcon(Icone(layout));
    QString linhas = texto;
    linhas.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    linhas.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    caixa.setText(linhas);

    std::vector<FormMensLayout::Botao> botoes;
    for (auto botao : {FormMensLayout::bbSim, FormMensLayout::bbNao, FormMensLayout::bbCancel,
                       FormMensLayout::bbOk})
        if (layout.Estado(botao).Visivel)
            botoes.push_back(botao);
    std::stable_sort(botoes.begin(), botoes.end(), [&layout](auto a, auto b) {
        return layout.Estado(a).Left < layout.Estado(b).Left;
    });
    // A message of the error kind alone has no button of its own here; it gets an OK to close it
    // with.
    if (botoes.empty())
        botoes.push_back(FormMensLayout::bbOk);

    std::map<QAbstractButton *, int> resultados;
    QPushButton *escape = nullptr;
    int prioridadeEscape = 0;
    for (auto botao : botoes) {
        const FormMensLayout::EstadoBotao &estado = layout.Estado(botao);
        QPushButton *bb = caixa.addButton(estado.Caption, QMessageBox::ActionRole);
        bb->setObjectName(QStringLiteral("Vaskelm%1").arg(estado.ModalResult));
        resultados[bb] = estado.ModalResult;
        if (botao == layout.Foco() ||
            (layout.Foco() == FormMensLayout::Nenhum && botoes.size() == 1))
            caixa.setDefaultButton(bb);
        // Esc means "leave it": cancel where offered, otherwise no, otherwise the only OK.
        const int prioridade = estado.ModalResult == FormMensLayout::mrCancel ? 3
                               : estado.ModalResult == FormMensLayout::mrNo   ? 2
                               : estado.ModalResult == FormMensLayout::mrOk   ? 1
                                                                              : 0;
        if (prioridade > prioridadeEscape) {
            prioridadeEscape = prioridade;
            escape = bb;
        }
    }
    if (escape)
        caixa.setEscapeButton(escape);

    caixa.exec();
    const auto achado = resultados.find(caixa.clickedButton());
    return achado == resultados.end() ? FormMensLayout::mrCancel : achado->second;
}

} // namespace

extern "C" VASKELM_EXPORT std::int32_t VASKELM_CALL Mensagem(const char16_t *Texto,
                                                             std::uint8_t TipoMensagem) {
    // No C++ exception may cross the C boundary; a message that cannot be shown counts as not
    // confirmed.
    try {
        if (qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr) {
            std::fputs("VaskelmDLL: no widget application, message not shown\n", stderr);
            return FormMensLayout::mrCancel;
        }
        return Mostrar(AutomationString::ToQString(Texto), TTipoMensagens::FromByte(TipoMensagem));
    } catch (...) {
        return FormMensLayout::mrCancel;
    }
}
