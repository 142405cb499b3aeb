// The focus colours of the input widgets and the wait notice.
#include "FocusColours.h"

#include "MeuAguarde.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

// Turns the type names used in cores_data into widgets that the caller owns. An unknown name falls
// through to the push button, so a misspelt row would silently test a button.
std::unique_ptr<QWidget> Criar(const QString &tipo) {
    if (tipo == QLatin1String("edit"))
        return std::make_unique<QLineEdit>();
    if (tipo == QLatin1String("masked edit")) {
        auto edit = std::make_unique<QLineEdit>();
        // Only the input mask tells this widget from the plain edit.
        edit->setInputMask(QStringLiteral("99.999-999"));
        return edit;
    }
    if (tipo == QLatin1String("combo"))
        return std::make_unique<QComboBox>();
    if (tipo == QLatin1String("memo"))
        return std::make_unique<QPlainTextEdit>();
    if (tipo == QLatin1String("rich memo"))
        return std::make_unique<QTextEdit>();
    if (tipo == QLatin1String("date-time"))
        return std::make_unique<QDateTimeEdit>();
    if (tipo == QLatin1String("date"))
        return std::make_unique<QDateEdit>();
    return std::make_unique<QPushButton>();
}

// A snapshot by value, so that the looks before, during and after focus can be compared while the
// widget changes.
struct Aparencia {
    QColor fundo;
    QColor letra;
    bool negrito;
    bool italico;
};

// color() without a group reads the one for the widget's present state, so in the rows with a
// disabled widget the focus colours must have reached the Disabled group as well.
Aparencia Ler(const QWidget &widget) {
    return {widget.palette().color(QPalette::Base), widget.palette().color(QPalette::Text),
            widget.font().bold(), widget.font().italic()};
}

bool Igual(const Aparencia &a, const Aparencia &b) {
    return a.fundo == b.fundo && a.letra == b.letra && a.negrito == b.negrito &&
           a.italico == b.italico;
}

} // namespace

class FocusColoursTest : public QObject {
    Q_OBJECT

private slots:
    void cores_data();
    void cores();
    void colunaDeGrade();
    void aguarde();
};

void FocusColoursTest::cores_data() {
    // The values of each row are streamed in the order of these columns, and QFETCH finds them by
    // name and type, so both must change together.
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("dadosLigados");
    QTest::addColumn<bool>("habilitado");
    QTest::addColumn<bool>("pinta");
    QTest::addColumn<bool>("restaura");

    QTest::newRow("edit") << "edit" << false << true << true << true;
    QTest::newRow("masked edit") << "masked edit" << false << true << true << true;
    QTest::newRow("data-aware edit") << "edit" << true << true << true << true;
    // A disabled plain edit is painted on entry but not brought back on exit, while the disabled
    // data-aware one below is. Combos are painted only when data-aware.
    QTest::newRow("disabled edit keeps its colours") << "edit" << false << false << true << false;
    QTest::newRow("disabled masked edit keeps its colours")
        << "masked edit" << false << false << true << false;
    QTest::newRow("disabled data-aware edit") << "edit" << true << false << true << true;
    QTest::newRow("data-aware combo") << "combo" << true << true << true << true;
    QTest::newRow("plain combo left alone") << "combo" << false << true << false << false;
    QTest::newRow("memo") << "memo" << false << true << true << true;
    QTest::newRow("data-aware memo") << "rich memo" << true << true << true << true;
    QTest::newRow("date-time picker") << "date-time" << false << true << true << true;
    QTest::newRow("date picker") << "date" << false << true << true << true;
    QTest::newRow("button left alone") << "button" << false << true << false << false;
}

// Catches a control painted that should be left alone, or not painted, or not brought back on exit.
void FocusColoursTest::cores() {
    QFETCH(QString, tipo);
    QFETCH(bool, dadosLigados);
    QFETCH(bool, habilitado);
    QFETCH(bool, pinta);
    QFETCH(bool, restaura);

    std::unique_ptr<QWidget> widget = Criar(tipo);
    // The mere presence of a field name in this property is what marks the widget as data-aware
    // for the row.
    if (dadosLigados)
        widget->setProperty(kPropriedadeCampoDados, QStringLiteral("nfnum"));
    widget->setEnabled(habilitado);
    // Italic is switched on so that the exit step has something visible to clear; with the default
    // font, a skipped font reset could go unnoticed.
    QFont fonte = widget->font();
    fonte.setItalic(true);
    widget->setFont(fonte);
    const Aparencia antes = Ler(*widget);

    OnEnterDoDBEdit(widget.get());
    const Aparencia foco = Ler(*widget);
    if (pinta) {
        QCOMPARE(foco.fundo, QColor(0, 128, 192));
        QCOMPARE(foco.letra, QColor(Qt::white));
        QVERIFY(foco.negrito);
        // Styles may draw a combo box with the Button colour, so setting Base alone might not
        // show.
        if (tipo == QLatin1String("combo"))
            QCOMPARE(widget->palette().color(QPalette::Button), QColor(0, 128, 192));
    } else {
        QVERIFY(Igual(foco, antes));
    }

    OnExitDoDBEdit(widget.get());
    const Aparencia saida = Ler(*widget);
    if (restaura) {
        // Exit sets a fixed look, black on white in a plain font, rather than the one saved in
        // "antes"; the italic set above is therefore lost.
        QCOMPARE(saida.fundo, QColor(Qt::white));
        QCOMPARE(saida.letra, QColor(Qt::black));
        QVERIFY(!saida.negrito);
        QVERIFY(!saida.italico);
    } else {
        // The comparison is with the focused look: a disabled edit keeps its focus colours, and a
        // button, never painted, keeps its own.
        QVERIFY(Igual(saida, foco));
    }
}

// Catches a grid column not painted with the focus colours.
void FocusColoursTest::colunaDeGrade() {
    TColumn coluna;
    OnEnterDoDBEdit(coluna);
    QCOMPARE(coluna.Color, QColor(0, 128, 192));
    QCOMPARE(coluna.FontColor, QColor(Qt::white));
    QVERIFY(coluna.Font.bold());
    // Null pointers must be tolerated by both functions, and only a crash would fail here. The
    // cast picks the pointer overload over the one that takes a column.
    OnEnterDoDBEdit(static_cast<QObject *>(nullptr));
    OnExitDoDBEdit(nullptr);
}

// Catches a notice that is not on screen while the caller waits, looks different, or stays behind.
void FocusColoursTest::aguarde() {
    bool visivel = false;
    QString titulo;
    QString texto;
    QSize tamanho;
    QColor cor;
    bool negrito = false;
    int pontos = 0;
    // MeuAguarde blocks the test, so the notice can only be inspected from inside its wait. The
    // timer fires once events are processed there, and the lambda copies the values out because
    // the window is gone afterwards. Had no events run, visivel would stay false.
    QTimer::singleShot(0, [&] {
        for (QWidget *janela : QApplication::topLevelWidgets()) {
            if (janela->objectName() != QLatin1String("FormAguarde"))
                continue;
            visivel = janela->isVisible();
            titulo = janela->windowTitle();
            tamanho = janela->size();
            cor = janela->palette().color(QPalette::Window);
            auto *rotulo = janela->findChild<QLabel *>(QStringLiteral("LabelAguarde"));
            texto = rotulo->text();
            negrito = rotulo->font().bold();
            pontos = rotulo->font().pointSize();
        }
    });
    QElapsedTimer relogio;
    relogio.start();
    // The wait comes from the second argument, in milliseconds; the "(2s)" is just part of the
    // text.
    MeuAguarde(QStringLiteral("Verificando retorno Síncrono da NFe... (2s)"), 50);
    QVERIFY(relogio.elapsed() >= 50);

    // The checks stand here and not in the lambda because a failing QVERIFY or QCOMPARE only
    // returns from the function it is written in.
    QVERIFY(visivel);
    QCOMPARE(titulo, QStringLiteral("Aguarde..."));
    QCOMPARE(texto, QStringLiteral("Verificando retorno Síncrono da NFe... (2s)"));
    QCOMPARE(tamanho, QSize(300, 100));
    QCOMPARE(cor, QColor(192, 220, 192));
    QVERIFY(negrito);
    QCOMPARE(pontos, 10);
    // topLevelWidgets() lists hidden windows too, so the notice must be destroyed by the time the
    // call returns, not merely hidden.
    for (QWidget *janela : QApplication::topLevelWidgets())
        QVERIFY(janela->objectName() != QLatin1String("FormAguarde"));
}

// Supplies main() and the application object, which must exist before any widget is created.
QTEST_MAIN(FocusColoursTest)
#include "FocusColoursTest.moc"
