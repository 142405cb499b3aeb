#include "ListaNFDelegate.h"

#include "ListaNF.h"
#include "TDataSet.h"

#include <QApplication>
#include <QPainter>

ListaNFDelegate::ListaNFDelegate(const TDataSet &lista, int colunaAtivo, QObject *parent)
    : QStyledItemDelegate(parent), m_lista(lista), m_colunaAtivo(colunaAtivo) {}

QString ListaNFDelegate::textoDe(int linha, const QString &campo) const {
    const TField *field = m_lista.FindField(campo);
    return field ? m_lista.valueAt(linha, field->Index()).toString() : QString();
}

QColor ListaNFDelegate::corDaLinha(int linha) const {
    if (!m_lista.Active() || m_lista.IsEmpty() || linha < 0 || linha >= m_lista.RecordCount())
        return {};
    return CorDaLinhaNF(textoDe(linha, QStringLiteral("nfesituacao")),
                        textoDe(linha, QStringLiteral("devolvido")));
}

void ListaNFDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const {
    if (index.column() == m_colunaAtivo) {
        QStyleOptionViewItem fundo(option);
        initStyleOption(&fundo, index);
        fundo.text.clear();
        QStyle *style = fundo.widget ? fundo.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &fundo, painter, fundo.widget);

        const QRect area = option.rect.adjusted(2, 2, -2, -2);
        painter->fillRect(area, option.palette.base());
        QStyleOptionButton caixa;
        const int lado = qMin(area.width(), area.height());
        caixa.rect = QRect(0, 0, lado, lado);
        caixa.rect.moveCenter(area.center());
        caixa.state =
            QStyle::State_Enabled |
            (index.data(Qt::EditRole).toInt() == 1 ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caixa, painter, fundo.widget);
        return;
    }
    const QColor cor = corDaLinha(index.row());
    if (!cor.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem colorida(option);
    colorida.palette.setColor(QPalette::Text, cor);
    colorida.palette.setColor(QPalette::HighlightedText, cor);
    QStyledItemDelegate::paint(painter, colorida, index);
}
