#pragma once
// What the three list forms (TFormL, TFormL2, TFormLAvanc) share: the list query QueryLoc with its
// grid, the status bar with the searched column and the search buffer, the caption flash, the
// typing that narrows the list and the title click that re-orders it, both by rewriting the query's
// SQL (the typed text only ever travels as parameter 0). A form decides through the virtual hooks
// which column is the current search column, the direction of a title click, which keys a number
// column takes and what choosing means. Owns its query and widgets; the query runs on the
// connection of Eventos::SetConnection. Database failures while re-opening are shown in the message
// dialog and leave the form open with the query closed.
#include "ReescritaSqlLista.h"
#include "TDataSource.h"
#include "TFDQuery.h"

#include <QColor>
#include <QDialog>
#include <QHash>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

class QLabel;
class QTableView;
class QTimer;
class TDataSetModel;
class TField;

class TFormListaBusca : public QDialog {
    Q_OBJECT
public:
    TFormListaBusca(const QString &nome, const QString &caption, QSize tamanho,
                    QWidget *parent = nullptr);
    ~TFormListaBusca() override;

    TFDQuery QueryLoc;
    TDataSource DsLoc;
    QTableView *DBGridB = nullptr;

    // The grid's columns, in order: the field, its title and its width in pixels. Without columns
    // the grid shows every field with its display label and the default width.
    void AdicionarColuna(const QString &campo, const QString &titulo, int largura);
    QString TituloColuna(int coluna) const;
    void setTituloColuna(int coluna, const QString &titulo);
    TField *CampoDaColuna(int coluna) const;
    // A fixed alignment for a grid column's cells, in place of the field's own.
    void setAlinhamentoColuna(int coluna, Qt::Alignment alinhamento);
    int ColunaSelecionada() const;
    void SelecionarColuna(int coluna);

    // Status-bar panel texts (0 searched column, 1 search buffer, 2 empty).
    QString TextoPainel(int painel) const;
    int LarguraPainel(int painel) const;

    // The grid's title click, as a click on the column's title does it.
    void DBGridBTitleClick(int coluna);
    // The grid's double click (and Enter): choose.
    virtual void DBGridBDblClick() = 0;

protected:
    // The current search column: the process-wide Eventos::ColAntDBGridBL unless the form keeps
    // its own.
    virtual int colunaBuscaAtual() const;
    virtual void setColunaBuscaAtual(int coluna);
    // Makes the process-wide search column a valid column (or minimo) and clicks its title.
    void RebuscarNaColunaAnterior(int minimo);
    // The per-form input class of the search column: 1 text, 0 number.
    virtual int &tipoCampo() = 0;
    virtual bool numeroAceitaLetras() const { return false; }
    // The title rewrite's direction and variant for a click on coluna.
    virtual QString direcaoTitulo(const QString &sql, int coluna) const = 0;
    virtual VarianteReescrita varianteTitulo() const { return VarianteReescrita::Titulo; }
    virtual bool tituloTratado(int coluna) {
        Q_UNUSED(coluna);
        return false;
    }
    // Keys the form takes before the search does (the mark of TFormLAvanc); true when consumed.
    virtual bool teclaTratada(QChar tecla) {
        Q_UNUSED(tecla);
        return false;
    }
    // Row colour: an invalid colour keeps the grid's own drawing.
    virtual QColor corDaLinha(int linha) const {
        Q_UNUSED(linha);
        return {};
    }

    bool Decrescente = false;

    // Runs a database step; a failure is shown and the query is left closed. False on failure.
    bool Executar(const std::function<void()> &passo);
    void ReabrirComBusca(const QString &valor);
    void DBGridBKeyPress(QChar tecla);
    void FlashCaption();
    // The colour of rows whose field campo reads condicaoCampo, when usaDestaque is set.
    QColor corDeDestaqueDaLinha(int linha, bool usaDestaque, const QString &campo,
                                const QString &condicaoCampo, const QColor &cor) const;

    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    class Modelo;
    class Delegate;
    void DBGridBColEnter(int coluna);
    void atualizarPaineis(int coluna);
    void aplicarColunas();

    std::unique_ptr<Modelo> m_modelo;
    QLabel *m_paineis[3] = {};
    QTimer *Timer1 = nullptr;
    struct Coluna {
        QString campo, titulo;
        int largura = 0;
    };
    QVector<Coluna> m_colunas;
    int m_larguras[3] = {125, 90, 50};
    QHash<int, Qt::Alignment> m_alinhamentos;
    int m_colunaSelecionada = 0;
};
