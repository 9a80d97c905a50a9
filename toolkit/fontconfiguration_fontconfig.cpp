/*
 * Writes a fontconfig configuration in memory and makes it the process's current one.
 * PrepareFontConfiguration lists the system's snippets, IsKept picks among them by number, and
 * ConfigurationText includes the chosen ones by path. On an early return or a failed step,
 * fontconfig's default stays in use.
 */
#include "fontconfiguration.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace {

constexpr char SystemSnippets[] = "/etc/fonts/conf.d";

// fontconfig numbers its snippets by what they do: 00-29 folders and
// rendering, 30-49 family substitution and generic names, 50-59 the user's
// and the local configuration, 60-69 generic aliases, 70-89 which fonts are
// offered, 90-99 synthetic styles.
bool IsKept(const QString &snippet)
{
    bool ok = false;
    // "10-a.conf" gives 10 and is kept, "45-a.conf" gives 45 and is dropped; a name without a
    // leading number fails the conversion.
    const int rank = snippet.left(2).toInt(&ok);
    return ok && (rank < 30 || (rank >= 50 && rank < 60) || (rank >= 70 && rank < 90));
}

QByteArray ConfigurationText(const QStringList &snippets)
{
    QByteArray text =
        "<?xml version=\"1.0\"?>\n<fontconfig>\n"
        "<dir>/usr/share/fonts</dir>\n<dir>/usr/local/share/fonts</dir>\n"
        "<dir prefix=\"xdg\">fonts</dir>\n<dir>~/.fonts</dir>\n"
        "<cachedir>/var/cache/fontconfig</cachedir>\n"
        "<cachedir prefix=\"xdg\">fontconfig</cachedir>\n<cachedir>~/.fontconfig</cachedir>\n";
    for (const QString &snippet : snippets) {
        if (IsKept(snippet)) {
            // A bare & or < in a file name would break the XML, hence the escaping.
            text += "<include ignore_missing=\"yes\">" + QString::fromLatin1(SystemSnippets).toUtf8()
                + '/' + snippet.toHtmlEscaped().toUtf8() + "</include>\n";
        }
    }
    return text + "</fontconfig>\n";
}

} // namespace

void PrepareFontConfiguration()
{
    if (qEnvironmentVariableIsSet("FONTCONFIG_FILE") || qEnvironmentVariableIsSet("FONTCONFIG_PATH"))
        return;
    const QDir snippets(QString::fromLatin1(SystemSnippets));
    if (!snippets.exists())
        return;
    // Sorted by name, because fontconfig applies rules in the order it reads them.
    const QByteArray text =
        ConfigurationText(snippets.entryList({QStringLiteral("*.conf")}, QDir::Files, QDir::Name));

    FcConfig *config = FcConfigCreate();
    if (!config)
        return;
    // Borrows the buffer of text, which must outlive the parse.
    const auto *xml = reinterpret_cast<const FcChar8 *>(text.constData());
    if (FcConfigParseAndLoadFromMemory(config, xml, FcTrue) && FcConfigBuildFonts(config))
        FcConfigSetCurrent(config);
    // Gives up only this function's reference; the current configuration holds its own.
    FcConfigDestroy(config);
}
