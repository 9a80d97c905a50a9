// SPDX-License-Identifier: GPL-3.0-or-later
#include "fontconfiguration.h"

#include "toolkit/description/fonts.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace {

constexpr char SystemSnippets[] = "/etc/fonts/conf.d";

// fontconfig numbers its snippets by what they do: 00-29 folders and
// rendering, 30-49 family substitution and generic names, 50-59 the user's
// and the local configuration (and, on some systems, aliases of single font
// families), 60-69 generic aliases, 70-89 which fonts are offered and how
// they are scanned, 90-99 synthetic styles. Only rendering and the user's and
// local settings affect how the window's few families look.
bool IsKept(const QString &snippet)
{
    if (!snippet.endsWith(u".conf"))
        return false;
    bool ok = false;
    const int rank = snippet.left(2).toInt(&ok);
    if (!ok)
        return false;
    return rank < 30
        || (rank < 60 && (snippet.endsWith(u"-user.conf") || snippet.endsWith(u"-local.conf")));
}

QByteArray Escaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

// Some rendering snippets are fixes for single families (the unhinting of
// small DejaVu and Vera sizes). One that names none of the window's families
// changes nothing here, and reading it is far cheaper than having fontconfig
// parse it.
bool ConcernsWindowFonts(const QString &path, const QStringList &families)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QString text = QString::fromUtf8(file.readAll());
    if (!text.contains(u"name=\"family\""))
        return true;
    return std::any_of(families.cbegin(), families.cend(), [&text](const QString &family) {
        // fontconfig compares family names without regard to case.
        return text.contains(QStringLiteral("<string>%1</string>").arg(family.toHtmlEscaped()),
                             Qt::CaseInsensitive);
    });
}

// Every font but those of the window's families is left out of the font set
// (an empty pattern matches every font; a family pattern accepts over it),
// so neither fontconfig nor Qt's font database spends time on them.
QByteArray FontSelection(const QStringList &families)
{
    QByteArray text = "<selectfont>\n<rejectfont><pattern/></rejectfont>\n<acceptfont>\n";
    for (const QString &family : families)
        text += "<pattern><patelt name=\"family\"><string>" + Escaped(family)
            + "</string></patelt></pattern>\n";
    return text + "</acceptfont>\n</selectfont>\n";
}

QByteArray ConfigurationText(const QStringList &snippets)
{
    // Every cache folder is looked into for every font folder. ~/.fontconfig
    // holds only caches of fontconfig versions older than the ones that write
    // to the XDG folder (the system's configuration is to drop it), so it is
    // left out.
    QByteArray text =
        "<?xml version=\"1.0\"?>\n<fontconfig>\n"
        "<dir>/usr/share/fonts</dir>\n<dir>/usr/local/share/fonts</dir>\n"
        "<dir prefix=\"xdg\">fonts</dir>\n<dir>~/.fonts</dir>\n"
        "<cachedir>/var/cache/fontconfig</cachedir>\n"
        "<cachedir prefix=\"xdg\">fontconfig</cachedir>\n";
    const QStringList families = WindowFontFamilies();
    for (const QString &snippet : snippets) {
        const QString path = QString::fromLatin1(SystemSnippets) + u'/' + snippet;
        if (IsKept(snippet) && ConcernsWindowFonts(path, families))
            text += "<include ignore_missing=\"yes\">" + Escaped(path) + "</include>\n";
    }
    return text + FontSelection(families) + "</fontconfig>\n";
}

bool HasFonts(FcConfig *config)
{
    const FcFontSet *fonts = FcConfigGetFonts(config, FcSetSystem);
    return fonts && fonts->nfont > 0;
}

} // namespace

void PrepareFontConfiguration()
{
    if (qEnvironmentVariableIsSet("FONTCONFIG_FILE") || qEnvironmentVariableIsSet("FONTCONFIG_PATH"))
        return;
    const QDir snippets(QString::fromLatin1(SystemSnippets));
    if (!snippets.exists())
        return;
    // Filtered by hand: a name filter would compile a regular expression,
    // whose engine alone costs hundreds of kilobytes of memory.
    const QByteArray text = ConfigurationText(snippets.entryList(QDir::Files, QDir::Name));

    FcConfig *config = FcConfigCreate();
    if (!config)
        return;
    const auto *xml = reinterpret_cast<const FcChar8 *>(text.constData());
    // Without any of the window's families the system's full configuration
    // stays, so that its own choice of a substitute still shows the texts.
    if (FcConfigParseAndLoadFromMemory(config, xml, FcTrue) && FcConfigBuildFonts(config)
        && HasFonts(config))
        FcConfigSetCurrent(config);
    FcConfigDestroy(config);
}
