/*
 * Turns the state of the list into two labels, a counter in the status bar and a notice over the
 * grid's viewport. Model signals call agendar, which queues a single atualizar; that method tells
 * apart a closed list, a count still pending and a known one. A pending count is requested through
 * CountInBackground, whose answer raises m_contagemRespondida and queues another pass.
 */
#include "ResumoListaNF.h"

#include "TDataSet.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>

ResumoListaNF::ResumoListaNF(QTableView *grade, TDataSet &lista, QStatusBar *barra)
    : QObject(grade), m_grade(grade), m_lista(lista), m_contagem(new QLabel(barra)),
      m_vazio(new QLabel(QStringLiteral("Nenhuma nota encontrada"), grade->viewport())) {
    m_contagem->setObjectName(QStringLiteral("LabelContagemNF"));
    barra->addPermanentWidget(m_contagem);
    m_vazio->setObjectName(QStringLiteral("LabelListaVazia"));
    m_vazio->setAlignment(Qt::AlignCenter);
    QFont fonte = m_vazio->font();
    fonte.setPointSizeF(fonte.pointSizeF() * 1.2);
    m_vazio->setFont(fonte);
    m_vazio->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_vazio->hide();
    // No layout manages the notice, so it follows the viewport's size through this filter.
    grade->viewport()->installEventFilter(this);

    QAbstractItemModel *modelo = grade->model();
    connect(modelo, &QAbstractItemModel::modelReset, this, [this] {
        // A new selection is counted afresh, whatever the former one's count did meanwhile.
        m_contagemRespondida = false;
        agendar();
    });
    connect(modelo, &QAbstractItemModel::layoutChanged, this, &ResumoListaNF::agendar);
    connect(modelo, &QAbstractItemModel::dataChanged, this, &ResumoListaNF::agendar);
    atualizar();
}

QString ResumoListaNF::TextoContagem(int listadas, int marcadas) {
    // One listed and none marked gives "1 nota listada, 0 marcadas": zero takes the plural.
    return QStringLiteral("%1 %2 listada%3, %4 marcada%5")
        .arg(listadas)
        .arg(listadas == 1 ? QStringLiteral("nota") : QStringLiteral("notas"))
        .arg(listadas == 1 ? QString() : QStringLiteral("s"))
        .arg(marcadas)
        .arg(marcadas == 1 ? QString() : QStringLiteral("s"));
}

void ResumoListaNF::agendar() {
    if (m_agendado)
        return;
    // Marking 500 rows may send 500 signals, yet one timer is queued until atualizar lowers the
    // flag.
    m_agendado = true;
    QTimer::singleShot(0, this, &ResumoListaNF::atualizar);
}

void ResumoListaNF::atualizar() {
    m_agendado = false;
    if (!m_lista.Active()) {
        m_contagem->clear();
        m_vazio->hide();
        return;
    }
    // After an answer the pass goes on even if the total is still unknown, otherwise it would ask
    // again without end.
    if (!m_lista.CountKnown() && !m_contagemRespondida) {
        m_contagem->setText(QStringLiteral("Contando as notas…"));
        m_vazio->hide();
        if (!m_contando) {
            m_contando = true;
            // The answer may come after the grid has deleted this object, hence the QPointer.
            m_lista.CountInBackground([eu = QPointer<ResumoListaNF>(this)] {
                if (!eu)
                    return;
                eu->m_contando = false;
                eu->m_contagemRespondida = true;
                eu->agendar();
            });
        }
        return;
    }
    m_contagemRespondida = false;
    // With 120 listed, 50 fetched and 45 of those marked, marcadas starts at 70 and ends at 115.
    const int listadas = m_lista.RecordCount();
    // Rows still on the server carry the selection's own mark: every row comes back marked.
    int marcadas = listadas - m_lista.FetchedCount();
    if (const TField *ativo = m_lista.FindField(QStringLiteral("ativo")))
        for (int linha = 0; linha < m_lista.FetchedCount(); ++linha)
            marcadas += m_lista.valueAt(linha, ativo->Index()).toInt() == 1;
    m_contagem->setText(TextoContagem(listadas, marcadas));
    m_vazio->setVisible(listadas == 0);
    posicionarAviso();
}

void ResumoListaNF::posicionarAviso() {
    m_vazio->setGeometry(m_grade->viewport()->rect());
}

bool ResumoListaNF::eventFilter(QObject *objeto, QEvent *evento) {
    if (objeto == m_grade->viewport() && evento->type() == QEvent::Resize)
        posicionarAviso();
    return QObject::eventFilter(objeto, evento);
}
