#include "VaskelmDLL.h"

#include "AutomationString.h"
#include "Mensagem.h"
#include "MensagemSeam.h"
#include "VaskelmDLLExport.h"

#include <QCoreApplication>
#include <QLibrary>

namespace VaskelmDLL {

namespace {

struct Biblioteca {
    QString arquivo;
    bool procurada = false;
    TMensagemExterna mensagem = nullptr;
};

Biblioteca &Atual() {
    static Biblioteca biblioteca;
    return biblioteca;
}

QString ArquivoPadrao() {
    // An absolute path: a library of this name anywhere on a search path must not be picked up
    // instead.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/VaskelmDLL");
}

TMensagemExterna EntradaExterna() {
    Biblioteca &biblioteca = Atual();
    if (!biblioteca.procurada) {
        biblioteca.procurada = true;
        // The library stays loaded for the rest of the run: its windows and code may still be
        // referenced.
        QLibrary arquivo(Arquivo());
        biblioteca.mensagem =
            reinterpret_cast<TMensagemExterna>(arquivo.resolve(kMensagemExternaSimbolo));
        if (!biblioteca.mensagem)
            qWarning(
                "VaskelmDLL unavailable (%s); the program's own message dialog answers instead",
                qUtf8Printable(arquivo.errorString()));
    }
    return biblioteca.mensagem;
}

} // namespace

int Mensagem(const QString &Texto, TTipoMensagens TipoMensagem) {
    if (const std::optional<int> resposta = MensagemSeam::Atender(Texto, TipoMensagem, true))
        return *resposta;
    if (TMensagemExterna externa = EntradaExterna()) {
        const AutomationString texto(Texto);
        return externa(texto.Data(), TipoMensagem.ToByte());
    }
    return ::Mensagem(Texto, TipoMensagem);
}

void DefinirArquivo(const QString &arquivo) {
    Atual() = Biblioteca{arquivo};
}

QString Arquivo() {
    const QString &arquivo = Atual().arquivo;
    return arquivo.isEmpty() ? ArquivoPadrao() : arquivo;
}

} // namespace VaskelmDLL
