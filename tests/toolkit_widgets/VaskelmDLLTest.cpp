// The external message library: its exported entry point under the call contract, and the program's
// call that loads it at run time, falls back to its own dialog without it, and answers through the
// seam without an operator.
#include "VaskelmDLL.h"

#include "AutomationString.h"
#include "MensagemSeam.h"
#include "TFormMens.h"
#include "VaskelmDLLExport.h"

#include <QApplication>
#include <QLibrary>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

Q_DECLARE_METATYPE(TTipoMensagens)

namespace {

class ComOperador {
public:
    ComOperador() : m_valor(qgetenv("TREVIX_NONINTERACTIVE")) {
        qunsetenv("TREVIX_NONINTERACTIVE");
    }
    ~ComOperador() { qputenv("TREVIX_NONINTERACTIVE", m_valor); }

private:
    QByteArray m_valor;
};

QString ArquivoDaBiblioteca() {
    return qEnvironmentVariable("TREVIX_BIN_DIR") + QStringLiteral("/VaskelmDLL");
}

struct CaixaVista {
    QString objeto;
    QString titulo;
    QString texto;
    QStringList botoes;
};

// On the next turn of the modal loop: notes what the active modal window shows, then clicks the
// button named (or presses Esc for "Esc"); a window still open afterwards is closed so that the
// test cannot hang.
void AoAbrir(const QString &acao, CaixaVista *vista) {
    QTimer::singleShot(0, [acao, vista] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        vista->objeto = modal->objectName();
        vista->titulo = modal->windowTitle();
        if (auto *caixa = qobject_cast<QMessageBox *>(modal)) {
            vista->texto = caixa->text();
            for (QAbstractButton *bb : caixa->buttons())
                vista->botoes << bb->text();
        }
        if (acao == QLatin1String("Esc"))
            QTest::keyClick(modal, Qt::Key_Escape);
        else
            modal->findChild<QPushButton *>(acao)->click();
        QTimer::singleShot(0, [resto = QPointer<QWidget>(modal)] {
            if (resto)
                resto->close();
        });
    });
}

} // namespace

class VaskelmDLLTest : public QObject {
    Q_OBJECT

private slots:
    void init() { MensagemSeam::limparMensagens(); }
    void textoContado_data();
    void textoContado();
    void pontoDeEntrada_data();
    void pontoDeEntrada();
    void carregadaPeloPrograma();
    void semBibliotecaUsaODialogoProprio();
    void semOperador();
};

void VaskelmDLLTest::textoContado_data() {
    QTest::addColumn<QString>("texto");
    QTest::newRow("empty") << QString();
    QTest::newRow("accents") << QStringLiteral("Motivo inválido.");
    QTest::newRow("embedded zero") << QStringLiteral("antes") + QChar(0) + QStringLiteral("depois");
    QTest::newRow("odd length") << QStringLiteral("abc");
}

// Catches a count prefix that is wrong or misaligned, which would cut or overrun the text in the
// library.
void VaskelmDLLTest::textoContado() {
    QFETCH(QString, texto);
    const AutomationString contado(texto);
    std::uint32_t bytes = 0;
    std::memcpy(&bytes, reinterpret_cast<const char *>(contado.Data()) - 4, 4);
    QCOMPARE(bytes, static_cast<std::uint32_t>(texto.size() * 2));
    QCOMPARE(contado.Data()[texto.size()], u'\0');
    QCOMPARE(AutomationString::ToQString(contado.Data()), texto);
    QCOMPARE(AutomationString::ToQString(nullptr), QString());
}

void VaskelmDLLTest::pontoDeEntrada_data() {
    QTest::addColumn<TTipoMensagens>("tipos");
    QTest::addColumn<QString>("acao");
    QTest::addColumn<int>("resultado");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QStringList>("botoes");

    const QStringList simNao{QStringLiteral("&Sim"), QStringLiteral("&Não")};
    QTest::newRow("Confirmacao yes")
        << Confirmacao << "Vaskelm6" << 6 << "Mensagem de Confirmação" << simNao;
    QTest::newRow("Confirmacao no")
        << Confirmacao << "Vaskelm7" << 7 << "Mensagem de Confirmação" << simNao;
    // Esc on a yes/no question is "no", never yes.
    QTest::newRow("Confirmacao Esc")
        << Confirmacao << "Esc" << 7 << "Mensagem de Confirmação" << simNao;
    QTest::newRow("Informacao OK") << Informacao << "Vaskelm1" << 1 << "Mensagem de Informação"
                                   << QStringList{QStringLiteral("&OK")};
    const QStringList aec{QStringLiteral("&Alterar"), QStringLiteral("&Excluir"),
                          QStringLiteral("&Cancelar")};
    QTest::newRow("ResAEC Excluir") << ResAEC << "Vaskelm7" << 7 << "Atenção" << aec;
    QTest::newRow("ResAEC Esc") << ResAEC << "Esc" << 2 << "Atenção" << aec;
}

// Catches an entry point that is not exported under its name, misreads the text or the kind byte,
// or returns results other than the program's dialog would.
void VaskelmDLLTest::pontoDeEntrada() {
    QFETCH(TTipoMensagens, tipos);
    QFETCH(QString, acao);
    QFETCH(int, resultado);
    QFETCH(QString, titulo);
    QFETCH(QStringList, botoes);

    QLibrary biblioteca(ArquivoDaBiblioteca());
    auto mensagem = reinterpret_cast<TMensagemExterna>(biblioteca.resolve("Mensagem"));
    QVERIFY2(mensagem != nullptr, qPrintable(biblioteca.errorString()));

    const QString texto = QStringLiteral("Tem certeza que deseja desistir da operação?");
    const AutomationString contado(texto);
    CaixaVista vista;
    AoAbrir(acao, &vista);
    QCOMPARE(mensagem(contado.Data(), tipos.ToByte()), resultado);
    QCOMPARE(vista.objeto, QStringLiteral("VaskelmMensagem"));
    QCOMPARE(vista.titulo, titulo);
    QCOMPARE(vista.texto, texto);
    QCOMPARE(vista.botoes.size(), botoes.size());
    for (const QString &bb : botoes)
        QVERIFY2(vista.botoes.contains(bb), qPrintable(bb));
}

// Catches the program not finding or not calling its library (the library's window must be the one
// shown).
void VaskelmDLLTest::carregadaPeloPrograma() {
    ComOperador operador;
    VaskelmDLL::DefinirArquivo(ArquivoDaBiblioteca());
    CaixaVista vista;
    AoAbrir(QStringLiteral("Vaskelm6"), &vista);
    QCOMPARE(VaskelmDLL::Mensagem(QStringLiteral("Desistir?"), Confirmacao), 6);
    QCOMPARE(vista.objeto, QStringLiteral("VaskelmMensagem"));
    QCOMPARE(vista.texto, QStringLiteral("Desistir?"));
}

// Catches a missing library ending the program or the question going unasked: the program's own
// dialog answers.
void VaskelmDLLTest::semBibliotecaUsaODialogoProprio() {
    ComOperador operador;
    VaskelmDLL::DefinirArquivo(QStringLiteral("/nonexistent/VaskelmDLL"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^VaskelmDLL unavailable")));
    CaixaVista vista;
    AoAbrir(QStringLiteral("bbSim"), &vista);
    QCOMPARE(VaskelmDLL::Mensagem(QStringLiteral("Desistir?"), Confirmacao), 6);
    QCOMPARE(vista.objeto, QStringLiteral("FormMens"));
    QCOMPARE(vista.titulo, QStringLiteral("Mensagem de Confirmação"));
    QCOMPARE(FormMens, nullptr);
}

// Catches the external call blocking a headless run or bypassing the seam's record.
void VaskelmDLLTest::semOperador() {
    VaskelmDLL::DefinirArquivo(ArquivoDaBiblioteca());
    const QByteArray antes = qgetenv("TREVIX_NONINTERACTIVE");
    qputenv("TREVIX_NONINTERACTIVE", "1");
    const int informacao = VaskelmDLL::Mensagem(QStringLiteral("Caminho inválido."), Informacao);
    const int confirmacao = VaskelmDLL::Mensagem(QStringLiteral("Desistir?"), Confirmacao);
    qputenv("TREVIX_NONINTERACTIVE", antes);
    QCOMPARE(informacao, 1);
    QCOMPARE(confirmacao, 2);

    {
        MensagemSeam::ScopedResponder responder([](const QString &, TTipoMensagens) { return 6; });
        QCOMPARE(VaskelmDLL::Mensagem(QStringLiteral("Desistir?"), Confirmacao), 6);
    }
    const QList<MensagemSeam::Registro> registros = MensagemSeam::mensagens();
    QCOMPARE(registros.size(), 3);
    QCOMPARE(registros[0].Texto, QStringLiteral("Caminho inválido."));
    QCOMPARE(registros[0].Tipo, Informacao);
    for (const MensagemSeam::Registro &registro : registros)
        QVERIFY(registro.Externa);
}

QTEST_MAIN(VaskelmDLLTest)
#include "VaskelmDLLTest.moc"
