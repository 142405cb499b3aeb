/*
 * Draws each cell of the invoice grid from a modified copy of its style option. paint asks
 * corDaLinha for the row's colour, which comes from two fields that textoDe looks up by name and
 * row number, and puts it in the copy's palette. The copy then goes to Qt's default painting or,
 * for the mark column, to pintarMarca. Lines for the current row are drawn last so that the cell
 * background cannot cover them.
 */
#include "ListaNFDelegate.h"

#include "ListaNF.h"
#include "TDataSet.h"

#include <QApplication>
#include <QPainter>

ListaNFDelegate::ListaNFDelegate(const TDataSet &lista, int colunaAtivo, QObject *parent)
    : QStyledItemDelegate(parent), m_lista(lista), m_colunaAtivo(colunaAtivo) {}

// A field the list does not have gives an empty string instead of an error.
QString ListaNFDelegate::textoDe(int linha, const QString &campo) const {
    const TField *field = m_lista.FindField(campo);
    return field ? m_lista.valueAt(linha, field->Index()).toString() : QString();
}

QColor ListaNFDelegate::corDaLinha(int linha) const {
    // Only rows already fetched can be read by number, so the rest get an invalid colour, which
    // paint leaves alone.
    if (!m_lista.Active() || m_lista.IsEmpty() || linha < 0 || linha >= m_lista.FetchedCount())
        return {};
    return CorDaLinhaNF(textoDe(linha, QStringLiteral("nfesituacao")),
                        textoDe(linha, QStringLiteral("devolvido")));
}

QColor ListaNFDelegate::FundoDaLinhaAtual(const QPalette &paleta) {
    // A pale tint of the selection colour: every situation colour stays readable on it.
    const QColor base = paleta.color(QPalette::Active, QPalette::Base);
    const QColor realce = paleta.color(QPalette::Active, QPalette::Highlight);
    constexpr double kTinta = 0.2;
    // Mixes one channel at 80% base and 20% highlight; the 0.5 rounds to nearest. Base 255 with
    // highlight 48 gives 204 + 9.6 + 0.5, cut to 214.
    auto mistura = [](int a, int b) { return int(a * (1 - kTinta) + b * kTinta + 0.5); };
    return QColor(mistura(base.red(), realce.red()), mistura(base.green(), realce.green()),
                  mistura(base.blue(), realce.blue()));
}

void ListaNFDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const {
    QStyleOptionViewItem opcao(option);
    const bool atual = option.state & QStyle::State_Selected;
    const QColor cor = index.column() == m_colunaAtivo ? QColor() : corDaLinha(index.row());
    if (cor.isValid())
        opcao.palette.setColor(QPalette::Text, cor);
    if (atual) {
        // Both groups are set so the row looks the same when the window loses focus.
        for (auto grupo : {QPalette::Active, QPalette::Inactive}) {
            opcao.palette.setColor(grupo, QPalette::Highlight, FundoDaLinhaAtual(option.palette));
            // Selected text is drawn with this role, not Text, so the row's colour has to be
            // repeated here.
            opcao.palette.setColor(grupo, QPalette::HighlightedText,
                                   cor.isValid() ? cor : option.palette.color(QPalette::Text));
        }
    }
    if (index.column() == m_colunaAtivo)
        pintarMarca(painter, opcao, index);
    else
        QStyledItemDelegate::paint(painter, opcao, index);
    if (atual) {
        // The tint alone is faint: a line above and below in the selection colour shows the row.
        painter->save();
        // Taken from the untouched option: in opcao, Highlight is already the pale tint.
        painter->setPen(option.palette.color(QPalette::Active, QPalette::Highlight));
        painter->drawLine(option.rect.topLeft(), option.rect.topRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
}

void ListaNFDelegate::pintarMarca(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const {
    QStyleOptionViewItem fundo(option);
    initStyleOption(&fundo, index);
    // Otherwise the mark's number would be drawn as text in the cell.
    fundo.text.clear();
    QStyle *style = fundo.widget ? fundo.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &fundo, painter, fundo.widget);

    const QRect area = option.rect.adjusted(2, 2, -2, -2);
    painter->fillRect(area, option.palette.base());
    QStyleOptionButton caixa;
    // The largest square that fits: a 40x20 cell leaves an area of 36x16, so the box is 16x16,
    // centred.
    const int lado = qMin(area.width(), area.height());
    caixa.rect = QRect(0, 0, lado, lado);
    caixa.rect.moveCenter(area.center());
    caixa.state = QStyle::State_Enabled |
                  (index.data(Qt::EditRole).toInt() == 1 ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caixa, painter, fundo.widget);
}
