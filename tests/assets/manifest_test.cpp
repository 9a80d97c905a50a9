// SPDX-License-Identifier: GPL-3.0-or-later
#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QStringDecoder>
#include <QStringList>
#include <QTest>
#include <QXmlStreamAttribute>
#include <QXmlStreamNamespaceDeclaration>
#include <QXmlStreamReader>

#include <algorithm>

// The application manifest embedded in the Windows executable: it may ask
// for the version 6 common controls and for nothing else.
class ManifestTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the other slots, and a failure here skips them, so they can rely on
    // m_bytes being filled.
    void initTestCase();
    void isUtf8();
    void everyLineEndsWithCrLf();
    void opensWithTheXmlDeclaration();
    void holdsExactlyItsIdentityAndTheCommonControls();

private:
    // The raw bytes of the file, with no text-mode conversion, so that the line-ending checks see
    // each CR.
    QByteArray m_bytes;
};

namespace {

// One line per element: its depth, name, namespace and sorted attributes.
QStringList describeElements(const QByteArray &bytes, QString *problem)
{
    // Elements are listed in document order. Of several faults, *problem keeps the last one found;
    // it is left untouched when there is none.
    QStringList elements;
    QXmlStreamReader xml(bytes);
    int depth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            QStringList attributes;
            // The reader reports namespace declarations apart from attributes(), so they are added
            // here as xmlns entries; otherwise a stray declaration would go unnoticed.
            for (const QXmlStreamNamespaceDeclaration &declaration : xml.namespaceDeclarations()) {
                const QString prefix = declaration.prefix().toString();
                attributes << QStringLiteral("%1=%2").arg(
                    prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix,
                    declaration.namespaceUri());
            }
            for (const QXmlStreamAttribute &attribute : xml.attributes())
                attributes << QStringLiteral("%1=%2").arg(attribute.qualifiedName(), attribute.value());
            // Attribute order means nothing in XML, so sorting keeps a mere reordering in the file
            // from failing the comparison.
            std::sort(attributes.begin(), attributes.end());
            // The depth fills %1 first; the other three are then filled in a single pass, so a
            // percent sign inside a value is not taken for a place marker. An element without
            // attributes ends in a space.
            elements << QStringLiteral("%1 %2 {%3} %4")
                            .arg(depth)
                            .arg(xml.name(), xml.namespaceUri(), attributes.join(QLatin1Char(' ')));
            // Raised after the element is described, so the root has depth 0 and its children 1.
            ++depth;
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // Indentation between elements arrives as characters too and is let through; other
            // text is a problem.
            if (!xml.isWhitespace())
                *problem = QStringLiteral("text: %1").arg(xml.text());
            break;
        case QXmlStreamReader::StartDocument:
        case QXmlStreamReader::EndDocument:
        // A parse error yields this token; its message is fetched after the loop.
        case QXmlStreamReader::Invalid:
            break;
        // Comments, DTDs, entity references and processing instructions end up here, so the
        // manifest may hold none of them.
        default:
            *problem = QStringLiteral("unexpected token ") + xml.tokenString();
        }
    }
    if (xml.hasError())
        *problem = xml.errorString();
    return elements;
}

} // namespace

void ManifestTest::initTestCase()
{
    QFile file(QStringLiteral(PRIZNAK5_ASSETS_DIR "/windows/priznak5.manifest"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_bytes = file.readAll();
    QVERIFY(!m_bytes.isEmpty());
}

void ManifestTest::isUtf8()
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(m_bytes);
    QVERIFY(!decoder.hasError());
    // Also rejects a replacement character that is validly encoded in the file itself, which the
    // decoder would not count as an error.
    QVERIFY(!text.contains(QChar::ReplacementCharacter));
}

void ManifestTest::everyLineEndsWithCrLf()
{
    QVERIFY2(m_bytes.endsWith("\r\n"), "the last line has no CR LF");
    // Splitting at LF leaves the CR on each piece and, after the final LF, an empty last piece:
    // "a\r\nb\r\n" gives "a\r", "b\r" and "". The loop therefore stops one short of the end.
    const QList<QByteArray> lines = m_bytes.split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        QVERIFY2(line.endsWith('\r'), qPrintable(QStringLiteral("line %1 ends with LF only").arg(i + 1)));
        // The CR at the end is already certain, so a count other than 1 means another one inside
        // the line.
        QVERIFY2(line.count('\r') == 1, qPrintable(QStringLiteral("line %1 holds a lone CR").arg(i + 1)));
    }
}

void ManifestTest::opensWithTheXmlDeclaration()
{
    // Compares the bytes literally, which fixes quotes, spacing and letter case; the parser below
    // then confirms how the declaration is understood.
    QVERIFY(m_bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"));
    QXmlStreamReader xml(m_bytes);
    QCOMPARE(xml.readNext(), QXmlStreamReader::StartDocument);
    QCOMPARE(xml.documentVersion(), QStringLiteral("1.0"));
    QCOMPARE(xml.documentEncoding(), QStringLiteral("UTF-8"));
    QVERIFY(xml.isStandaloneDocument());
}

void ManifestTest::holdsExactlyItsIdentityAndTheCommonControls()
{
    const QString ns = QStringLiteral("urn:schemas-microsoft-com:asm.v1");
    // Must follow the format of describeElements to the letter, with attributes sorted and a
    // trailing space where there are none. Only the root lists xmlns, as the others inherit the
    // namespace without declaring it.
    const QStringList expected = {
        QStringLiteral("0 assembly {%1} manifestVersion=1.0 xmlns=%1").arg(ns),
        QStringLiteral("1 assemblyIdentity {%1} name=Priznak5.Drill processorArchitecture=* "
                       "type=win32 version=1.0.0.0").arg(ns),
        QStringLiteral("1 dependency {%1} ").arg(ns),
        QStringLiteral("2 dependentAssembly {%1} ").arg(ns),
        QStringLiteral("3 assemblyIdentity {%1} language=* name=Microsoft.Windows.Common-Controls "
                       "processorArchitecture=* publicKeyToken=6595b64144ccf1df type=win32 "
                       "version=6.0.0.0").arg(ns),
    };
    QString problem;
    const QStringList elements = describeElements(m_bytes, &problem);
    // Checked before the lists, so that a parse error is shown by its own message and not as a
    // puzzling difference between elements.
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(elements, expected);
}

QTEST_MAIN(ManifestTest)
#include "manifest_test.moc"
