/*
 * Turns field values into XML elements and records what is wrong with them as alert lines. A call
 * to AddNode goes to adicionar, which renders the value by its kind, decides whether it is absent,
 * picks at most one alert and then builds the element in m_document. wAlerta formats that alert
 * and adds it to m_alertas. The CNPJ and CPF methods go through AddNode and then check the number
 * themselves, so one field can give more than one alert there. GerarSignature builds its tree
 * directly, without these checks.
 */
#include "TFxXmlWriter.h"

#include "FxValidador.h"
#include "TDateTime.h"
#include "TProcNFe.h"
#include "XmlDecimal.h"
#include "XmlTextFilter.h"
#include "decimal10.h"
#include "fixed4.h"

namespace {
const QString kDefaultAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
const QString kNenhumValor = QStringLiteral("Nenhum valor informado");
const QString kTamanhoMenor = QStringLiteral("Tamanho menor que o mínimo permitido");
const QString kTamanhoMaior = QStringLiteral("Tamanho maior que o máximo permitido");
const QString kConteudoInvalido = QStringLiteral("Conteúdo inválido");

bool isFixed4(const QVariant &v) {
    return v.metaType() == QMetaType::fromType<fixed4>();
}

bool isDecimal10(const QVariant &v) {
    return v.metaType() == QMetaType::fromType<decimal10>();
}

// Text may use a comma as the decimal sign: 12,5 is read as 12.5. A text with both signs, such as
// 1.234,56, turns into 1.234.56 and fails, which sets ok to false and gives 0. Text needs its own
// branch because QVariant would not accept the comma.
double toDouble(const QVariant &v, bool *ok) {
    if (isFixed4(v)) {
        *ok = true;
        return v.value<fixed4>().toDouble();
    }
    if (isDecimal10(v)) {
        *ok = true;
        return v.value<decimal10>().toDouble();
    }
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        s.replace(u',', u'.');
        return s.toDouble(ok);
    }
    return v.toDouble(ok);
}

// Doubles and fixed4 values are cut toward zero, so 7.9 gives 7 and -7.9 gives -7; QVariant's own
// toLongLong would round the double 7.9 to 8. Text must be a whole number once trimmed: 12.5 as
// text fails and leaves ok false.
qint64 toInteger(const QVariant &v, bool *ok) {
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().toLongLong(ok);
    if (v.typeId() == QMetaType::Double || isFixed4(v)) {
        const double d = toDouble(v, ok);
        return qint64(d);
    }
    return v.toLongLong(ok);
}

QString padLeft(const QString &text, int size) {
    return text.size() >= size ? text : QString(size - text.size(), u'0') + text;
}

QString texto(const QString &nome) {
    return nome.trimmed();
}

QString texto(const char *nome) {
    return nome && *nome ? QString::fromUtf8(nome).trimmed() : QString();
}

QString valueAsText(const QVariant &v) {
    if (isFixed4(v))
        return XmlDecimal::format(v.value<fixed4>(), 4).text;
    if (isDecimal10(v))
        return v.value<decimal10>().text();
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}
} // namespace

QVariant F4(const fixed4 &value) {
    return QVariant::fromValue(value);
}

TFxXmlWriter::TFxXmlWriter(std::unique_ptr<TFxXmlWriterOptions> opcoes)
    : m_opcoes(std::move(opcoes)) {}

TFxXmlWriter::~TFxXmlWriter() = default;

QString TFxXmlWriter::FiltrarTexto(const QString &text) const {
    return XmlTextFilter::filtrar(text, m_opcoes->RetirarAcentos, m_opcoes->RetirarEspacos,
                                  m_opcoes->QuebraLinha);
}

void TFxXmlWriter::wAlerta(const QString &ID, const QString &TAG, const QString &descricao,
                           const QString &alerta) {
    if (alerta.trimmed().isEmpty())
        return;
    QString formato = m_opcoes->FormatoAlerta;
    static const QStringList placeholders = {"%TAGNIVEL%", "%TAG%", "%ID%", "%MSG%", "%DESCRICAO%"};
    bool any = false;
    for (const QString &p : placeholders)
        any = any || formato.contains(p);
    // An empty template, or one without placeholders, would give the same line for each alert, so
    // the default takes its place.
    if (!any)
        formato = kDefaultAlerta;
    formato.replace(QLatin1String("%TAG%"), TAG);
    formato.replace(QLatin1String("%ID%"), ID);
    formato.replace(QLatin1String("%MSG%"), alerta);
    formato.replace(QLatin1String("%DESCRICAO%"), descricao);
    m_alertas.append(formato);
}

TFxXmlNode TFxXmlWriter::AddNode(TFxTipoCampo tipo, const QString &ID, const QString &TAG, int min,
                                 int max, int ocorrencias, const QVariant &valor,
                                 const QString &descricao, bool parseTexto,
                                 const QString &atributo) {
    return adicionar(tipo, ID, TAG, min, max, ocorrencias, valor, descricao, parseTexto, atributo);
}

TFxXmlNode TFxXmlWriter::AddNode(TFxTipoCampo tipo, const char *ID, const char *TAG, int min,
                                 int max, int ocorrencias, const QVariant &valor,
                                 const char *descricao, bool parseTexto, const char *atributo) {
    return adicionar(tipo, ID, TAG, min, max, ocorrencias, valor, descricao, parseTexto, atributo);
}

template <typename Nome>
TFxXmlNode TFxXmlWriter::adicionar(TFxTipoCampo tipo, const Nome &IDIn, const Nome &TAGIn, int min,
                                   int max, int ocorrencias, const QVariant &valor,
                                   const Nome &descricaoIn, bool parseTexto,
                                   const Nome &atributoIn) {
    // A negative count switches the field off before the value is looked at, so not even an alert
    // is made.
    if (ocorrencias < 0)
        return {};
    const TFxXmlWriterOptions &op = *m_opcoes;

    QString conteudo;
    bool vazio = false;
    QString alertaExtra;
    const int decimais = DecimaisDoTipo(tipo);

    // Decimal kinds. fixed4, decimal10 and integers go to XmlDecimal as they are, to keep their
    // exact digits; anything else passes through a double, and an unreadable value counts as 0.
    if (decimais >= 0) {
        bool ok = true;
        TXmlDecimal d;
        if (isFixed4(valor))
            d = XmlDecimal::format(valor.value<fixed4>(), decimais, op.DecimalChar);
        else if (isDecimal10(valor))
            d = XmlDecimal::format(valor.value<decimal10>(), decimais, op.DecimalChar);
        else if (valor.typeId() == QMetaType::Int || valor.typeId() == QMetaType::LongLong)
            d = XmlDecimal::formatInteger(valor.toLongLong(), decimais, op.DecimalChar);
        else {
            const double v = toDouble(valor, &ok);
            d = XmlDecimal::format(ok ? v : 0.0, decimais, op.DecimalChar);
        }
        bool okZero = true;
        // Zero counts as absent only in an optional field. A mandatory one writes its zero and
        // never gets the alert for a missing value.
        vazio = ocorrencias == 0 && (!ok || toDouble(valor, &okZero) == 0);
        if (!ok)
            d = XmlDecimal::format(0.0, 2, op.DecimalChar);
        if (d.digitsCut)
            alertaExtra = QStringLiteral("Numero máximo de casas decimais permitidas ") +
                          QString::number(decimais);
        if (op.SuprimirDecimais && d.integral) {
            conteudo = d.text.section(op.DecimalChar, 0, 0);
        } else {
            conteudo = d.text;
            // min and max count digits, so both get one more place for the separator. With min 5
            // and two decimals, 5 is rendered as 5.00, min becomes 6 and the padding gives 005.00.
            // With SuprimirDecimais on, the bounds stay as given.
            if (!op.SuprimirDecimais) {
                ++min;
                ++max;
            }
        }
        conteudo = padLeft(conteudo, min);
    } else {
        // Text is judged as it will be written: a value the filter empties (a dash, a non-breaking
        // blank) is as absent as an empty one. The filter gives the same text when applied again.
        const auto texto = [&](const QString &t) { return parseTexto ? FiltrarTexto(t) : t; };
        switch (tipo) {
        case tcStr:
            conteudo = XmlTextFilter::trim(texto(valor.toString()));
            vazio = conteudo.isEmpty();
            break;
        case tcStrOrig:
            conteudo = texto(valor.toString());
            vazio = conteudo.isEmpty();
            break;
        case tcNumStr:
            conteudo = XmlTextFilter::trim(texto(valor.toString()));
            vazio = conteudo.isEmpty();
            // Padding an empty text would turn it into zeros and hide that the value is missing.
            // With min 4, 12 gives 0012.
            if (!vazio)
                conteudo = padLeft(conteudo, min);
            break;
        case tcEsp:
            conteudo = XmlTextFilter::trim(texto(valor.toString()));
            vazio = conteudo.isEmpty();
            if (!vazio && FxValidador::ApenasNumeros(conteudo) != conteudo)
                alertaExtra = kConteudoInvalido;
            break;
        case tcInt:
        case tcInt64: {
            bool ok = false;
            const qint64 n = toInteger(valor, &ok);
            conteudo = ok ? QString::number(n) : QStringLiteral("0");
            // Has to be tested before the padding: with min 3 an optional zero would become 000
            // and no longer match.
            vazio = ocorrencias == 0 && conteudo == QLatin1String("0");
            conteudo = padLeft(conteudo, min);
            break;
        }
        case tcDat:
        case tcDatCFe:
        case tcDatVcto:
        case tcDatHor:
        case tcDatHorCFe: {
            const TDateTime v = valor.toDouble();
            // A date on the epoch day means no date, whatever time comes with it. In the tcDatHor
            // format the quotes keep the T as a plain letter.
            vazio = DateTimeUtil::toQDate(v) == DateTimeUtil::epoch();
            const QDateTime dt = DateTimeUtil::toWallClock(v);
            const char *format = tipo == tcDat       ? "yyyy-MM-dd"
                                 : tipo == tcDatCFe  ? "yyyyMMdd"
                                 : tipo == tcDatVcto ? "dd/MM/yyyy"
                                 : tipo == tcDatHor  ? "yyyy-MM-dd'T'HH:mm:ss"
                                                     : "yyyyMMddHHmmss";
            conteudo = vazio ? QString() : dt.toString(QLatin1String(format));
            break;
        }
        case tcHor:
        case tcHorCFe: {
            const QTime t = DateTimeUtil::toDateAndTime(valor.toDouble()).second;
            // Midnight is taken as no time given: an optional field is left out, and a mandatory
            // one with min above 0 gives an empty element and an alert.
            vazio = t == QTime(0, 0, 0);
            conteudo = vazio ? QString()
                             : t.toString(tipo == tcHor ? QStringLiteral("HH:mm:ss")
                                                        : QStringLiteral("HHmmss"));
            break;
        }
        case tcBool:
            conteudo = valor.toBool() ? QStringLiteral("true") : QStringLiteral("false");
            vazio = false;
            break;
        default:
            conteudo = valor.toString();
            vazio = conteudo.isEmpty();
            break;
        }
    }

    // At most one alert per field: a missing mandatory value, a size out of bounds, or a content
    // alert.
    const int tamanho = int(conteudo.size());
    // The order decides which alert wins. A mandatory empty field with min 0 passes without one,
    // which AddNodeCNPJ relies on. A single character is never reported as too short: with min 4,
    // 12 gives an alert and 5 doesn't. alertaExtra is used only when no earlier test fires.
    QString alerta;
    if (ocorrencias == 1 && vazio && min > 0)
        alerta = kNenhumValor;
    else if (!vazio && tamanho > max)
        alerta = kTamanhoMaior;
    else if (!vazio && tamanho < min && tamanho > 1)
        alerta = kTamanhoMenor;
    else
        alerta = alertaExtra;
    if (!alerta.isEmpty() && alerta != kNenhumValor && !vazio)
        alerta += QStringLiteral(" [") + valueAsText(valor) + u']';
    if (!alerta.trimmed().isEmpty())
        wAlerta(texto(IDIn), texto(TAGIn), QString(descricaoIn), alerta);

    // Comes after the alert, so a validation run collects the same alerts but gets a null node
    // from each call.
    if (op.SomenteValidar)
        return {};
    if (vazio && ocorrencias == 0)
        return {};
    TFxXmlNode node = m_document.CreateElement(TAGIn);
    if (!vazio || tipo == tcBool)
        node.SetContent(parseTexto ? FiltrarTexto(conteudo) : conteudo);
    const QString atributo = texto(atributoIn);
    if (!atributo.isEmpty()) {
        // Splits at the first equals sign: Id=a=b sets Id to a=b. A text with no sign, or with
        // nothing before it, is ignored.
        const qsizetype eq = atributo.indexOf(u'=');
        if (eq > 0)
            node.SetAttribute(atributo.left(eq), atributo.mid(eq + 1));
    }
    return node;
}

// An empty document takes the CNPJ branch. If it is mandatory and preencherZeros is on, it is
// filled to 14 zeros and written; if it is optional, it stays empty and gives no element. With
// preencherZeros on, 12 or 13 characters are padded to 14 there too.
TFxXmlNode TFxXmlWriter::AddNodeCNPJCPF(const QString &IDCNPJ, const QString &IDCPF,
                                        const QString &valor, bool preencherZeros,
                                        bool obrigatorio) {
    QString doc = FxValidador::ApenasAlfanumericos(valor.trimmed());
    const int ocorrencias = obrigatorio ? 1 : 0;
    TFxXmlNode node;
    if (!doc.isEmpty() && doc.size() <= 11) {
        if (preencherZeros)
            doc = padLeft(doc, 11);
        node = AddNode(tcStr, IDCPF, QStringLiteral("CPF"), 11, 11, ocorrencias, doc,
                       QStringLiteral("CPF"));
        // The validators return a text, and an empty one means the number passed. This alert comes
        // on top of one that AddNode may have added.
        if (!FxValidador::ValidarCPF(doc).isEmpty())
            wAlerta(IDCPF, QStringLiteral("CPF"), QStringLiteral("CPF"), kConteudoInvalido);
    } else {
        if (preencherZeros && (obrigatorio || !doc.isEmpty()))
            doc = padLeft(doc, 14);
        node = AddNode(tcStr, IDCNPJ, QStringLiteral("CNPJ"), 14, 14, ocorrencias, doc,
                       QStringLiteral("CNPJ"));
        if (!doc.isEmpty() && !FxValidador::ValidarCNPJ(doc).isEmpty())
            wAlerta(IDCNPJ, QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), kConteudoInvalido);
    }
    // Padding brings short numbers to 11 or 14, so this fires when padding is off, for instance
    // with 9 characters, or when there are more than 14.
    if (doc.size() != 0 && doc.size() != 11 && doc.size() != 14)
        wAlerta(IDCNPJ + u'-' + IDCPF, QStringLiteral("CNPJ-CPF"), QStringLiteral("CNPJ/CPF"),
                kConteudoInvalido);
    return node;
}

TFxXmlNode TFxXmlWriter::AddNodeCNPJ(const QString &ID, const QString &valor, int codPais,
                                     bool obrigatorio) {
    // min 0 makes adicionar skip its alert for a mandatory empty value, so the element comes out
    // empty and without an alert. valor and obrigatorio play no part here.
    if (codPais != 1058)
        return AddNode(tcStr, ID, QStringLiteral("CNPJ"), 0, 0, 1, QString(),
                       QStringLiteral("CNPJ"));
    const QString cnpj = FxValidador::ApenasAlfanumericos(valor.trimmed());
    TFxXmlNode node = AddNode(tcStr, ID, QStringLiteral("CNPJ"), 14, 14, obrigatorio ? 1 : 0, cnpj,
                              QStringLiteral("CNPJ"));
    if (!cnpj.isEmpty() && !FxValidador::ValidarCNPJ(cnpj).isEmpty())
        wAlerta(ID, QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), kConteudoInvalido);
    return node;
}

// Copies the digest, the signature value and the certificate from the record; nothing is computed
// here. The children follow the order that XML-DSig fixes: SignedInfo, SignatureValue, KeyInfo.
TFxXmlNode TFxXmlWriter::GerarSignature(const TSignature &signature) {
    static const QString dsig = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");
    static const QString c14n = QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
    TFxXmlNode root = m_document.CreateElement(QStringLiteral("Signature"));
    root.SetDefaultNamespace(dsig);
    if (!signature.IdSignature.isEmpty())
        root.SetAttribute(QStringLiteral("Id"), signature.IdSignature);
    TFxXmlNode signedInfo = root.AddChild(QStringLiteral("SignedInfo"));
    signedInfo.AddChild(QStringLiteral("CanonicalizationMethod"))
        .SetAttribute(QStringLiteral("Algorithm"), c14n);
    signedInfo.AddChild(QStringLiteral("SignatureMethod"))
        .SetAttribute(QStringLiteral("Algorithm"), dsig + QStringLiteral("rsa-sha1"));
    TFxXmlNode reference = signedInfo.AddChild(QStringLiteral("Reference"));
    reference.SetAttribute(QStringLiteral("URI"), signature.URI);
    // XML-DSig applies transforms in the order listed: the signature is taken out first, and what
    // remains is then canonicalised. The list sits inside SignedInfo, so its order is part of the
    // signed data.
    TFxXmlNode transforms = reference.AddChild(QStringLiteral("Transforms"));
    transforms.AddChild(QStringLiteral("Transform"))
        .SetAttribute(QStringLiteral("Algorithm"), dsig + QStringLiteral("enveloped-signature"));
    transforms.AddChild(QStringLiteral("Transform"))
        .SetAttribute(QStringLiteral("Algorithm"), c14n);
    reference.AddChild(QStringLiteral("DigestMethod"))
        .SetAttribute(QStringLiteral("Algorithm"), dsig + QStringLiteral("sha1"));
    reference.AddChild(QStringLiteral("DigestValue"), signature.DigestValue);
    TFxXmlNode value = root.AddChild(QStringLiteral("SignatureValue"), signature.SignatureValue);
    if (!signature.IdSignatureValue.isEmpty())
        value.SetAttribute(QStringLiteral("Id"), signature.IdSignatureValue);
    root.AddChild(QStringLiteral("KeyInfo"))
        .AddChild(QStringLiteral("X509Data"))
        .AddChild(QStringLiteral("X509Certificate"), signature.X509Certificate);
    return root;
}
