/*
 * Runs a searchable grid over one query. A key press goes from eventFilter to DBGridBKeyPress,
 * which updates the buffer kept in panel 1, rewrites the SQL if the selected column is not yet the
 * search column, and re-opens the query with the new value. DBGridBTitleClick rewrites and
 * re-opens in one step. The constructor's signal connections keep the current row and column in
 * step between grid, model and m_colunaSelecionada. Database steps run inside Executar, which
 * turns an Exception into a message and a closed query.
 */
#include "TFormListaBusca.h"

#include "Eventos.h"
#include "EventosCampo.h"
#include "Exception.h"
#include "Mensagem.h"
#include "TDataSetModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Pixels allowed per character of a field's display width when the buffer panel is sized: a width
// of 10 gives 140.
constexpr int kLarguraCaractere = 14;
// The fixed-cell colour of the lists, the blue of the focus colours.
const QColor kCorFixa(0, 128, 192);

// Reduces a key event to one character, with Return and the keypad Enter both as 13; keys that
// produce no text, such as the arrows, give a null QChar.
QChar teclaDoEvento(const QKeyEvent &e) {
    switch (e.key()) {
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    case Qt::Key_Escape:
        return QChar(27);
    default:
        return e.text().isEmpty() ? QChar() : e.text().front();
    }
}
} // namespace

// Titles come from the form's columns when it has them.
class TFormListaBusca::Modelo : public TDataSetModel {
public:
    Modelo(TFormListaBusca &form, TDataSource *ds) : TDataSetModel(ds), m_form(form) {}
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole &&
            section < m_form.m_colunas.size())
            return m_form.m_colunas[section].titulo;
        return TDataSetModel::headerData(section, orientation, role);
    }

private:
    TFormListaBusca &m_form;
};

// Repaints the rows a form colours: its font colour, and numbers right-aligned.
class TFormListaBusca::Delegate : public QStyledItemDelegate {
public:
    Delegate(TFormListaBusca &form) : QStyledItemDelegate(&form), m_form(form) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (const auto fixo = m_form.m_alinhamentos.constFind(index.column());
            fixo != m_form.m_alinhamentos.constEnd())
            option->displayAlignment = *fixo | Qt::AlignVCenter;
        const QColor cor = m_form.corDaLinha(index.row());
        if (!cor.isValid())
            return;
        option->palette.setColor(QPalette::Text, cor);
        option->palette.setColor(QPalette::HighlightedText, cor);
        if (TField *f = m_form.CampoDaColuna(index.column())) {
            switch (f->DataType()) {
            case ftSmallint:
            case ftInteger:
            case ftWord:
            case ftFloat:
            case ftCurrency:
            case ftLargeint:
                option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
                break;
            default:
                option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
            }
        }
    }

private:
    TFormListaBusca &m_form;
};

TFormListaBusca::TFormListaBusca(const QString &nome, const QString &caption, QSize tamanho,
                                 QWidget *parent)
    : QDialog(parent), QueryLoc(&Eventos::DefaultConnection()), DsLoc(&QueryLoc) {
    setObjectName(nome);
    setWindowTitle(caption);
    resize(tamanho);
    // Each list gets its own task-bar button.
    setWindowFlag(Qt::Window);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    DBGridB = new QTableView(this);
    DBGridB->setObjectName(QStringLiteral("DBGridB"));
    DBGridB->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridB->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridB->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGridB->setTabKeyNavigation(true);
    QPalette paleta = DBGridB->palette();
    paleta.setColor(QPalette::Base, QApplication::palette().color(QPalette::ToolTipBase));
    DBGridB->setPalette(paleta);
    DBGridB->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { color: black; background-color: %1; }")
            .arg(kCorFixa.name()));
    DBGridB->verticalHeader()->hide();
    m_modelo = std::make_unique<Modelo>(*this, &DsLoc);
    DBGridB->setModel(m_modelo.get());
    DBGridB->setItemDelegate(new Delegate(*this));
    // The filter sees keys before the grid does, so letters reach this search instead of the
    // view's own keyboard search.
    DBGridB->installEventFilter(this);
    layout->addWidget(DBGridB, 1);

    auto *barra = new QStatusBar(this);
    barra->setObjectName(QStringLiteral("StatusBar1"));
    barra->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        m_paineis[i] = new QLabel(barra);
        m_paineis[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        m_paineis[i]->setFixedWidth(m_larguras[i]);
        barra->addWidget(m_paineis[i]);
    }
    m_paineis[1]->setFrameShape(QFrame::Panel);
    m_paineis[1]->setFrameShadow(QFrame::Raised);
    m_paineis[0]->setText(QStringLiteral("Busca por CÓDIGO:"));
    layout->addWidget(barra);

    connect(DBGridB->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TFormListaBusca::DBGridBTitleClick);
    // The clicked row becomes the query's current row first, because the forms' DBGridBDblClick
    // works on the query and not on the grid's index.
    connect(DBGridB, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &indice) {
        if (indice.isValid())
            m_modelo->setCurrentRow(indice.row());
        DBGridBDblClick();
    });
    // The grid's current row is the query's current row, and the other way round.
    connect(DBGridB->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual) {
                if (atual.isValid() && atual.row() != m_modelo->currentRow())
                    m_modelo->setCurrentRow(atual.row());
                if (atual.isValid() && atual.column() != m_colunaSelecionada)
                    DBGridBColEnter(atual.column());
            });
    connect(m_modelo.get(), &TDataSetModel::currentRowChanged, this, [this](int linha) {
        const QModelIndex atual = DBGridB->currentIndex();
        if (linha >= 0 && atual.row() != linha)
            DBGridB->setCurrentIndex(m_modelo->index(linha, qMax(0, atual.column())));
    });
    // Connected after setModel, so the view has already handled the reset and dropped its current
    // index when this runs. The widths are set again because a reset can rebuild the header's
    // sections.
    connect(m_modelo.get(), &QAbstractItemModel::modelReset, this, [this] {
        aplicarColunas();
        // A re-opened list keeps the selected column.
        const int linha = m_modelo->currentRow();
        if (linha >= 0)
            DBGridB->setCurrentIndex(m_modelo->index(linha, m_colunaSelecionada));
    });

    Timer1 = new QTimer(this);
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, &TFormListaBusca::FlashCaption);
    Timer1->start();
}

TFormListaBusca::~TFormListaBusca() {
    // The members, m_modelo among them, are destroyed before the QWidget base deletes the child
    // grid, so the view is detached from the model first.
    DBGridB->setModel(nullptr);
}

void TFormListaBusca::AdicionarColuna(const QString &campo, const QString &titulo, int largura) {
    m_colunas.append({campo, titulo, largura});
    QStringList campos;
    for (const Coluna &c : m_colunas)
        campos << c.campo;
    m_modelo->setColumns(campos);
}

void TFormListaBusca::aplicarColunas() {
    for (int i = 0; i < m_colunas.size(); ++i)
        if (m_colunas[i].largura > 0)
            DBGridB->setColumnWidth(i, m_colunas[i].largura);
}

QString TFormListaBusca::TituloColuna(int coluna) const {
    return m_modelo->headerData(coluna, Qt::Horizontal, Qt::DisplayRole).toString();
}

// Titles live in m_colunas, so an index outside the columns added by AdicionarColuna is ignored;
// the signal makes the header repaint.
void TFormListaBusca::setTituloColuna(int coluna, const QString &titulo) {
    if (coluna < 0 || coluna >= m_colunas.size())
        return;
    m_colunas[coluna].titulo = titulo;
    emit m_modelo->headerDataChanged(Qt::Horizontal, coluna, coluna);
}

TField *TFormListaBusca::CampoDaColuna(int coluna) const {
    return m_modelo->fieldAt(coluna);
}

void TFormListaBusca::setAlinhamentoColuna(int coluna, Qt::Alignment alinhamento) {
    m_alinhamentos.insert(coluna, alinhamento);
    DBGridB->viewport()->update();
}

int TFormListaBusca::ColunaSelecionada() const {
    return m_colunaSelecionada;
}

// Enters the column before moving the index, so the panels and m_colunaSelecionada change even
// when the grid has no rows to select, and the currentChanged handler finds the column already
// entered.
void TFormListaBusca::SelecionarColuna(int coluna) {
    if (coluna != m_colunaSelecionada)
        DBGridBColEnter(coluna);
    const int linha = qMax(0, m_modelo->currentRow());
    if (m_modelo->rowCount() > 0)
        DBGridB->setCurrentIndex(m_modelo->index(linha, coluna));
}

QString TFormListaBusca::TextoPainel(int painel) const {
    return m_paineis[painel]->text();
}

int TFormListaBusca::LarguraPainel(int painel) const {
    return m_larguras[painel];
}

int TFormListaBusca::colunaBuscaAtual() const {
    return Eventos::ColAntDBGridBL;
}

void TFormListaBusca::setColunaBuscaAtual(int coluna) {
    Eventos::ColAntDBGridBL = coluna;
}

void TFormListaBusca::RebuscarNaColunaAnterior(int minimo) {
    // The column may come from another list: 7 left behind by a wider one falls back to minimo in
    // a grid of 5 columns.
    if (Eventos::ColAntDBGridBL < minimo ||
        Eventos::ColAntDBGridBL >= DBGridB->model()->columnCount())
        Eventos::ColAntDBGridBL = minimo;
    DBGridBTitleClick(Eventos::ColAntDBGridBL);
}

void TFormListaBusca::FlashCaption() {
    QApplication::alert(this);
}

// Only Exception is caught; an exception of another type passes through to the caller.
bool TFormListaBusca::Executar(const std::function<void()> &passo) {
    try {
        passo();
        return true;
    } catch (const Exception &e) {
        try {
            // A step may fail between DisableControls and EnableControls, so the grid is released
            // here. The inner catch keeps a failing clean-up from hiding the first message.
            QueryLoc.EnableControls();
            QueryLoc.Close();
        } catch (const Exception &) {
        }
        Mensagem(e.Message(), Erro);
        return false;
    }
}

void TFormListaBusca::atualizarPaineis(int coluna) {
    m_paineis[0]->setText(QStringLiteral("Busca por ") + TituloColuna(coluna).toUpper() +
                          QLatin1Char(':'));
    // Entering a column starts a new search, so what was typed for the previous one is dropped.
    m_paineis[1]->clear();
    // A field that is neither text nor number leaves the input class as it was; without a field
    // the panel width stays too.
    if (TField *f = CampoDaColuna(coluna)) {
        m_larguras[1] = f->DisplayWidth() * kLarguraCaractere;
        m_paineis[1]->setFixedWidth(m_larguras[1]);
        if (IsTextFieldType(f->DataType()))
            tipoCampo() = 1;
        else if (IsNumberFieldType(f->DataType()))
            tipoCampo() = 0;
    }
}

void TFormListaBusca::DBGridBColEnter(int coluna) {
    m_colunaSelecionada = coluna;
    atualizarPaineis(coluna);
}

void TFormListaBusca::DBGridBTitleClick(int coluna) {
    if (tituloTratado(coluna))
        return;
    TField *f = CampoDaColuna(coluna);
    if (!f || f->FieldName().isEmpty())
        return;
    const QString nome = f->FieldName().toUpper();
    const bool ok = Executar([&] {
        // The direction is worked out before setColunaBuscaAtual below, because the forms compare
        // the clicked column with the one searched until now. Parameter 0 is bound after the new
        // text is in place.
        const QString sql = QueryLoc.SQL.Text();
        const QString novo =
            ReescreverSqlLista(sql, nome, direcaoTitulo(sql, coluna), varianteTitulo());
        QueryLoc.SQL.Clear();
        QueryLoc.SQL.setText(novo);
        QueryLoc.Params(0).setValue(QStringLiteral("%"));
        QueryLoc.Open();
    });
    atualizarPaineis(coluna);
    setColunaBuscaAtual(coluna);
    if (ok)
        SelecionarColuna(coluna);
}

void TFormListaBusca::ReabrirComBusca(const QString &valor) {
    Executar([&] {
        // Controls are off so that the grid does not show the closed query between Close and Open;
        // if a step throws, Executar turns them on again.
        QueryLoc.DisableControls();
        QueryLoc.Close();
        QueryLoc.Params(0).setValue(valor);
        QueryLoc.Open();
        QueryLoc.EnableControls();
    });
}

void TFormListaBusca::DBGridBKeyPress(QChar tecla) {
    if (teclaTratada(tecla))
        return;
    const bool texto = tipoCampo() == 1;
    if (!FiltrarTeclaBusca(tecla, texto, numeroAceitaLetras()))
        return;
    if (tecla == QChar(13)) {
        DBGridBDblClick();
        return;
    }
    if (tecla == QChar(27)) {
        Executar([this] { QueryLoc.Close(); });
        reject();
        return;
    }
    m_paineis[1]->setText(BufferAposTecla(m_paineis[1]->text(), tecla));
    const int coluna = ColunaSelecionada();
    TField *f = CampoDaColuna(coluna);
    if (!f)
        return;
    const QString valor = ValorDeBusca(m_paineis[1]->text(), texto, f->FieldName());
    // Only the first key in a newly selected column rewrites the SQL. With column 0 searched and
    // column 2 selected, typing "a" rewrites for column 2 and stores 2; a following "b" finds them
    // equal and only binds parameter 0 again.
    if (coluna != colunaBuscaAtual()) {
        const QString nome = f->FieldName().toUpper();
        if (!Executar([&] {
                const QString sql = QueryLoc.SQL.Text();
                const QString novo = ReescreverSqlLista(sql, nome, DirecaoTecla(sql, Decrescente),
                                                        VarianteReescrita::Tecla);
                QueryLoc.SQL.Clear();
                QueryLoc.SQL.setText(novo);
            }))
            return;
        setColunaBuscaAtual(coluna);
    }
    ReabrirComBusca(valor);
    // While coluna is still the selected one, this does not call DBGridBColEnter, which would
    // clear the typed buffer.
    SelecionarColuna(coluna);
}

QColor TFormListaBusca::corDeDestaqueDaLinha(int linha, bool usaDestaque, const QString &campo,
                                             const QString &condicaoCampo,
                                             const QColor &cor) const {
    if (!usaDestaque || !QueryLoc.Active())
        return {};
    TField *f = QueryLoc.FindField(campo);
    if (!f || linha < 0 || linha >= QueryLoc.RecordCount())
        return {};
    // The match is exact, case included: with condicaoCampo "S", a row reading "s" gets the
    // invalid colour and so the grid's own drawing.
    return f->textOf(QueryLoc.valueAt(linha, f->Index())) == condicaoCampo ? cor : QColor();
}

bool TFormListaBusca::eventFilter(QObject *objeto, QEvent *evento) {
    if (objeto == DBGridB && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        const QChar k = teclaDoEvento(*tecla);
        // Arrows, page keys and the like move in the grid as usual.
        if (k.isNull() || (k.unicode() < 32 && k != QChar(8) && k != QChar(13) && k != QChar(27)))
            return QDialog::eventFilter(objeto, evento);
        // Tab, which arrives as 9, has gone to the grid by now. What is left is consumed even when
        // the search rejects it, so neither grid nor dialog acts on Enter or Escape a second time.
        DBGridBKeyPress(k);
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
