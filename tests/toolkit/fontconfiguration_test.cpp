// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/testmain.h"
#include "toolkit/description/fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QObject>
#include <QTest>

#include <fontconfig/fontconfig.h>

#include <algorithm>

// The program's own font configuration, set up before Qt started: it offers
// only the window's families, yet renders them as the system's configuration
// would, so that every text looks the same.
class FontConfigurationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void offersOnlyTheWindowsFamilies();
    void rendersAsTheSystemConfiguration_data();
    void rendersAsTheSystemConfiguration();

private:
    FcConfig *m_system = nullptr;
};

namespace {

struct Rendering {
    QByteArray file;
    int antialias = -1;
    int hinting = -1;
    int hintStyle = -1;
    int autohint = -1;
    int rgba = -1;
    int lcdFilter = -1;
    int embolden = -1;

    bool operator==(const Rendering &) const = default;
};

int IntegerOf(FcPattern *pattern, const char *object)
{
    FcBool flag = FcFalse;
    if (FcPatternGetBool(pattern, object, 0, &flag) == FcResultMatch)
        return flag;
    int value = -1;
    FcPatternGetInteger(pattern, object, 0, &value);
    return value;
}

// What Qt reads from fontconfig to rasterise a font of that family and size.
Rendering RenderingOf(FcConfig *config, const QString &family, double pixelSize)
{
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.toUtf8().constData()));
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixelSize);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    Rendering rendering;
    if (!match)
        return rendering;
    FcChar8 *file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        rendering.file = reinterpret_cast<const char *>(file);
    rendering.antialias = IntegerOf(match, FC_ANTIALIAS);
    rendering.hinting = IntegerOf(match, FC_HINTING);
    rendering.hintStyle = IntegerOf(match, FC_HINT_STYLE);
    rendering.autohint = IntegerOf(match, FC_AUTOHINT);
    rendering.rgba = IntegerOf(match, FC_RGBA);
    rendering.lcdFilter = IntegerOf(match, FC_LCD_FILTER);
    rendering.embolden = IntegerOf(match, FC_EMBOLDEN);
    FcPatternDestroy(match);
    return rendering;
}

QString Describe(const Rendering &r)
{
    return QStringLiteral("%1 antialias %2 hinting %3 hintstyle %4 autohint %5 rgba %6 lcdfilter %7 embolden %8")
        .arg(QString::fromUtf8(r.file))
        .arg(r.antialias).arg(r.hinting).arg(r.hintStyle).arg(r.autohint)
        .arg(r.rgba).arg(r.lcdFilter).arg(r.embolden);
}

} // namespace

void FontConfigurationTest::initTestCase()
{
    if (qEnvironmentVariableIsSet("FONTCONFIG_FILE") || qEnvironmentVariableIsSet("FONTCONFIG_PATH"))
        QSKIP("the user's own configuration is left as it is");
    if (!QDir(QStringLiteral("/etc/fonts/conf.d")).exists())
        QSKIP("the system keeps no configuration snippets here");
    // The system's configuration as every other program reads it.
    m_system = FcInitLoadConfigAndFonts();
    QVERIFY(m_system);
}

void FontConfigurationTest::cleanupTestCase()
{
    if (m_system)
        FcConfigDestroy(m_system);
}

// A face may carry further family names ("DejaVu Sans Condensed" beside
// "DejaVu Sans"); one of them must be a family of the window.
void FontConfigurationTest::offersOnlyTheWindowsFamilies()
{
    const QStringList wanted = WindowFontFamilies();
    FcFontSet *offered = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
    QVERIFY2(offered && offered->nfont > 0, "no font at all is offered");
    for (int i = 0; i < offered->nfont; ++i) {
        QStringList families;
        FcChar8 *family = nullptr;
        for (int n = 0; FcPatternGetString(offered->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n)
            families << QString::fromUtf8(reinterpret_cast<const char *>(family));
        const bool ofTheWindow = std::any_of(families.cbegin(), families.cend(),
                                             [&](const QString &name) { return wanted.contains(name); });
        QVERIFY2(ofTheWindow, qPrintable(families.join(u", ") + QStringLiteral(" is offered as well")));
    }
    // The system has families the window does not use, which must be left out.
    FcFontSet *all = FcConfigGetFonts(m_system, FcSetSystem);
    QVERIFY(all && all->nfont > offered->nfont);
}

void FontConfigurationTest::rendersAsTheSystemConfiguration_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("pixelSize");
    // The families the window shows its texts in, at its four font sizes, and
    // at a size small enough for the fixes some families have of their own.
    for (const QString &family : WindowFontFamilies()) {
        if (!QFontDatabase::families().contains(family))
            continue;
        for (const double size : {6.0, 11.0, 16.0, 24.0, 32.0})
            QTest::addRow("%s %g px", qPrintable(family), size) << family << size;
    }
}

void FontConfigurationTest::rendersAsTheSystemConfiguration()
{
    QFETCH(QString, family);
    QFETCH(double, pixelSize);
    const Rendering own = RenderingOf(FcConfigGetCurrent(), family, pixelSize);
    const Rendering system = RenderingOf(m_system, family, pixelSize);
    QVERIFY(!own.file.isEmpty());
    QVERIFY2(own == system, qPrintable(QStringLiteral("own: %1\nsystem: %2").arg(Describe(own), Describe(system))));
}

PRIZNAK5_TEST_MAIN(FontConfigurationTest)
#include "fontconfiguration_test.moc"
