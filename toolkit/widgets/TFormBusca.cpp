/*
 * Shows a two-column list and narrows it as the operator types, leaving the picked code in the
 * global CodigoBusca. The event filter takes keys from the grid and the dialog and hands them to
 * FormKeyPress, which edits the text in EditBusca and calls filtrar when it changed. filtrar sets
 * a filter on the dataset for the column in m_coluna. The grid's current cell and the model's
 * current row are kept in step, because a pick reads the dataset's current record and not the
 * grid.
 */
#include "TFormBusca.h"

#include "Exception.h"
#include "Mensagem.h"
#include "TDataSetModel.h"
#include "TDataSource.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

int CodigoBusca = 0;
TFormBusca *FormBusca = nullptr;

namespace {
// A filter text as a literal of the dataset's filter language.
QString literal(const QString &texto) {
    // Doubling the quotes keeps a typed quote inside the literal: D'AVILA becomes 'D''AVILA'.
    QString t = texto;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// The model's titles are the dialog's own.
class ModeloBusca : public TDataSetModel {
public:
    using TDataSetModel::TDataSetModel;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return section == 0 ? QStringLiteral("Cód") : QStringLiteral("...");
        return TDataSetModel::headerData(section, orientation, role);
    }
};
} // namespace

TFormBusca::TFormBusca(TDataSource *DsBusca, QWidget *parent) : QDialog(parent), m_ds(DsBusca) {
    setObjectName(QStringLiteral("FormBusca"));
    setWindowTitle(QStringLiteral("Busca"));
    resize(774, 484);
    auto *layout = new QVBoxLayout(this);
    auto *grupo = new QGroupBox(QStringLiteral("Selecione a coluna na qual deseja buscar"), this);
    auto *layoutGrupo = new QVBoxLayout(grupo);
    DBGrid1 = new QTableView(grupo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    m_modelo = new ModeloBusca(DsBusca, this);
    m_modelo->setColumns({QStringLiteral("cod"), QStringLiteral("des")});
    DBGrid1->setModel(m_modelo);
    layoutGrupo->addWidget(DBGrid1);
    layout->addWidget(grupo, 1);
    EditBusca = new QLineEdit(this);
    EditBusca->setObjectName(QStringLiteral("EditBusca"));
    EditBusca->setReadOnly(true);
    // The edit only displays the search text; without focus it cannot take keys away from the
    // filter.
    EditBusca->setFocusPolicy(Qt::NoFocus);
    QPalette paleta = EditBusca->palette();
    paleta.setColor(QPalette::Base, paleta.color(QPalette::Button));
    EditBusca->setPalette(paleta);
    layout->addWidget(EditBusca);

    // The dialog sees the keys first, wherever the focus is.
    DBGrid1->installEventFilter(this);
    installEventFilter(this);
    // The clicked row is made current first, since DBGrid1DblClick reads the code from the
    // dataset's current record.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &indice) {
        if (indice.isValid())
            m_modelo->setCurrentRow(indice.row());
        DBGrid1DblClick();
    });
    // setModel creates the selection model, so this connection has to come after it.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual) {
                // The row comparison stops the grid and the model from setting each other again
                // when they already agree.
                if (atual.isValid() && atual.row() != m_modelo->currentRow())
                    m_modelo->setCurrentRow(atual.row());
                // An invalid index comes when the rows are reset; ignoring it keeps m_coluna for
                // the next filter.
                if (atual.isValid())
                    m_coluna = atual.column();
            });
    connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] {
        DBGrid1->setColumnWidth(0, 49);
        DBGrid1->setColumnWidth(1, 686);
        // A re-filtered list keeps the selected column.
        const int linha = m_modelo->currentRow();
        if (linha >= 0)
            DBGrid1->setCurrentIndex(m_modelo->index(linha, m_coluna));
    });
}

TFormBusca::~TFormBusca() {
    if (FormBusca == this)
        FormBusca = nullptr;
    // Detaches the grid before the base destructor deletes it and the model, so the view does not
    // outlive its rows.
    DBGrid1->setModel(nullptr);
}

void TFormBusca::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example on restoring a minimised window,
    // and must not wipe a search in progress.
    if (event->spontaneous())
        return;
    EditBusca->clear();
    DBGrid1->setColumnWidth(0, 49);
    DBGrid1->setColumnWidth(1, 686);
    if (m_modelo->rowCount() > 0 && !DBGrid1->currentIndex().isValid())
        DBGrid1->setCurrentIndex(m_modelo->index(0, m_coluna));
    DBGrid1->setFocus(Qt::OtherFocusReason);
    // The global outlives each use of the dialog, so without this reset Esc would report the
    // previous pick.
    CodigoBusca = 0;
}

void TFormBusca::DBGrid1DblClick() {
    TDataSet *ds = m_ds ? m_ds->DataSet() : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    // A failed read returns before accept, so the dialog stays open and CodigoBusca keeps its
    // value.
    try {
        CodigoBusca = ds->FieldByName(QStringLiteral("cod"))->AsInteger();
    } catch (const Exception &e) {
        Mensagem(e.Message(), Erro);
        return;
    }
    accept();
}

void TFormBusca::filtrar() {
    TDataSet *ds = m_ds ? m_ds->DataSet() : nullptr;
    TField *campo = m_modelo->fieldAt(m_coluna);
    if (!ds || !ds->Active() || !campo)
        return;
    // Typing "ana" on column des gives UPPER(des) Like '%ANA%'; both sides are in upper case, so
    // case does not matter. An empty text gives '%%', which matches any text.
    const QString valor = (QLatin1Char('%') + EditBusca->text() + QLatin1Char('%')).toUpper();
    try {
        // Controls stay disabled while the filter is switched off, replaced and switched on, so
        // the grid does not follow the steps between. The catch enables them again before its
        // message opens.
        ds->DisableControls();
        ds->setFiltered(false);
        ds->setFilter(QStringLiteral("UPPER(%1) Like %2").arg(campo->FieldName(), literal(valor)));
        ds->setFiltered(true);
        ds->EnableControls();
    } catch (const Exception &e) {
        ds->EnableControls();
        Mensagem(e.Message(), Erro);
    }
}

void TFormBusca::FormKeyPress(QChar tecla) {
    const QString antes = EditBusca->text();
    if (tecla == QChar(8)) {
        EditBusca->setText(antes.left(antes.size() - 1));
    } else if (tecla == QChar(13)) {
        DBGrid1DblClick();
        return;
    } else if (tecla == QChar(27)) {
        reject();
        return;
    } else if (!(tecla == QLatin1Char(' ') && antes.isEmpty())) {
        EditBusca->setText(antes + tecla.toUpper());
    }
    // Backspace on an empty text or an ignored space changes nothing and so does not filter again.
    if (EditBusca->text() != antes)
        filtrar();
}

bool TFormBusca::eventFilter(QObject *objeto, QEvent *evento) {
    if (evento->type() == QEvent::KeyPress && (objeto == DBGrid1 || objeto == this)) {
        const auto *e = static_cast<QKeyEvent *>(evento);
        QChar tecla;
        switch (e->key()) {
        case Qt::Key_Backspace:
            tecla = QChar(8);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            tecla = QChar(13);
            break;
        case Qt::Key_Escape:
            tecla = QChar(27);
            break;
        default:
            // Characters below 32 other than the three mapped above stay null and keep their usual
            // meaning, as do the arrows, which have no text.
            if (!e->text().isEmpty() && e->text().front().unicode() >= 32)
                tecla = e->text().front();
        }
        if (tecla.isNull())
            return QDialog::eventFilter(objeto, evento);
        FormKeyPress(tecla);
        // Consuming the key keeps the grid and QDialog from acting on Enter, Esc or letters a
        // second time.
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
