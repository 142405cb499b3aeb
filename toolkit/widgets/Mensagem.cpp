#include "Mensagem.h"

#include "MensagemSeam.h"
#include "TFormMens.h"

#include <memory>
#include <optional>

namespace {

// Puts the previous dialog back into FormMens, so that a message shown while another waits (the
// automatic send's timer fires during a modal dialog) leaves the reference on the one still open.
class FormMensAtual {
public:
    FormMensAtual() : m_anterior(FormMens) {}
    ~FormMensAtual() { FormMens = m_anterior; }
    FormMensAtual(const FormMensAtual &) = delete;
    FormMensAtual &operator=(const FormMensAtual &) = delete;

private:
    TFormMens *m_anterior;
};

} // namespace

int Mensagem(const QString &Texto, TTipoMensagens TipoMensagem) {
    if (const std::optional<int> resposta = MensagemSeam::Atender(Texto, TipoMensagem, false))
        return *resposta;

    // Declared in this order so that the dialog is released first and the reference cleared after
    // it.
    FormMensAtual atual;
    auto dialogo = std::make_unique<TFormMens>();
    FormMens = dialogo.get();
    dialogo->DefinirTexto(Texto);
    dialogo->Configurar(TipoMensagem);
    return dialogo->exec();
}
