#pragma once
// The column widths of a grid. The first time, every column gets a width at which its content fits
// at the grid's font (its title and the widest text it shows), never less
// than the layout's width. Once the operator drags a column, that width is theirs: remembered per
// workstation (QSettings, group "Grades/<chave>") and put back after every reload of the grid,
// which would otherwise start every column afresh. Lives as a child of the grid.
#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

class QFontMetrics;
class QTableView;

class LargurasDaGrade : public QObject {
    Q_OBJECT
public:
    struct Coluna {
        int Minima = 0;  // the layout's width in pixels; 0 = none
        QString Amostra; // the widest text the column shows; empty = only the title
    };

    LargurasDaGrade(QTableView *grade, QString chave, QList<Coluna> colunas);

    // The width the column starts with.
    int larguraInicial(int coluna) const;

private:
    void aplicar();
    void guardar(int coluna, int nova);
    QString chaveDe(int coluna) const;

    QTableView *m_grade;
    QString m_chave;
    QList<Coluna> m_colunas;
    QVector<int> m_larguras; // 0 = not set yet
    bool m_aplicando = false;
};

// The invoice grid's columns with the widest texts they show.
QList<LargurasDaGrade::Coluna> ColunasDaGradeNF();
