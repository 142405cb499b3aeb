/*
 * Writes marks through definirMarca and walks the marked rows under a temporary filter.
 * MarcarTodos and InverterMarca both edit by way of definirMarca, while ParaCadaMarcada leaves the
 * rows to its callback and relies on FiltroMarcadas to restore the full list.
 */
#include "MarcasNF.h"

#include "Mensagem.h"
#include "TDataSet.h"

namespace {
const QString kAtivo = QStringLiteral("ativo");

void definirMarca(TDataSet &lista, int valor) {
    TField *ativo = lista.FieldByName(kAtivo);
    // A row that already has the value is not put through Edit and Post.
    if (ativo->AsInteger() == valor)
        return;
    lista.Edit();
    ativo->setAsInteger(valor);
    lista.Post();
}

// Takes the filter off on the way out, whatever happens inside.
class FiltroMarcadas {
public:
    explicit FiltroMarcadas(TDataSet &lista) : m_lista(lista) {
        m_lista.setFilter(QStringLiteral("ativo = 1 "));
        m_lista.setFiltered(true);
    }
    ~FiltroMarcadas() {
        // An exception leaving a destructor would end the program, so it stops here.
        try {
            m_lista.setFiltered(false);
        } catch (...) {
            // The list was closed by the action (a re-selection); there is no filter left to
            // remove.
        }
    }
    FiltroMarcadas(const FiltroMarcadas &) = delete;
    FiltroMarcadas &operator=(const FiltroMarcadas &) = delete;

private:
    TDataSet &m_lista;
};
} // namespace

void MarcarTodos(TDataSet &lista, bool marcar) {
    if (!lista.Active())
        return;
    const TBookmark atual = lista.GetBookmark();
    lista.DisableControls();
    try {
        for (lista.First(); !lista.Eof(); lista.Next())
            definirMarca(lista, marcar ? 1 : 0);
        // The loop ends past the last row, so the cursor has to be put back.
        if (lista.BookmarkValid(atual))
            lista.GotoBookmark(atual);
    } catch (...) {
        // Without this, a failed edit would leave the grid frozen.
        lista.EnableControls();
        throw;
    }
    lista.EnableControls();
}

void InverterMarca(TDataSet &lista) {
    if (!lista.Active() || lista.IsEmpty())
        return;
    definirMarca(lista, lista.FieldByName(kAtivo)->AsInteger() == 1 ? 0 : 1);
}

bool ParaCadaMarcada(TDataSet &lista, const std::function<void()> &acao,
                     const std::function<void()> &inicio, const QString &semMarca) {
    {
        FiltroMarcadas filtro(lista);
        if (!lista.IsEmpty()) {
            if (inicio)
                inicio();
            for (lista.First(); !lista.Eof(); lista.Next())
                acao();
            return true;
        }
    }
    // The inner block has ended, so the full list is back before the message shows.
    Mensagem(semMarca.isEmpty() ? QStringLiteral("Selecione ao menos um Doc-e!") : semMarca,
             Informacao);
    return false;
}
