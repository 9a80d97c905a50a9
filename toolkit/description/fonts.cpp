// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <utility>

QFont MakeFont(const StoredFont &stored)
{
    const int pixelSize = std::abs(stored.height);
    QFont font(ReadableFamily(QString::fromLatin1(stored.name), pixelSize));
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    // Every family the window asks for, and each of its substitutes, has the
    // Cyrillic letters, so Qt need not gather fallback fonts for missing ones.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

namespace {

const char *const DesignedFamilies[] = {"MS Sans Serif", "Arial Unicode MS"};

// Liberation Sans and Arimo share Arial's advance widths, which the layout's
// label sizes were measured with; "MS Sans Serif" is close enough to them that
// the numbers and captions keep their places.
QStringList ArialLike()
{
    return {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial"),
            QStringLiteral("DejaVu Sans")};
}

// Windows ships "MS Sans Serif" as bitmaps and, since Windows 2000, its
// outline twin under another name.
QStringList StandInsFor(const QString &family)
{
    if (family.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        return QStringList{QStringLiteral("Microsoft Sans Serif")} + ArialLike();
    return ArialLike();
}

// Every text of the window is Russian or digits. Asked for its size, the
// face must come out as tall: a font database may call a face of bitmaps
// scalable (Qt's FreeType one does) and then draw its nearest bitmap size.
bool IsReadable(const QString &family, int pixelSize)
{
    if (!QFontDatabase::isSmoothlyScalable(family) ||
        !QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic))
        return false;
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoFontMerging);
    return QFontMetrics(font).height() >= pixelSize;
}

} // namespace

// A bitmap face has a few sizes and, on Windows, only the letters of its code
// page as Qt reaches them: every Windows PC has "MS Sans Serif" so, and Qt
// would draw the numbers at its largest size, 20 pixels where 32 are asked
// for, and each Cyrillic letter as a bar. Such a face gives way to the first
// stand-in that scales and has the letters; so does a family that is not
// installed at all. Qt would find the same substitute for a missing family,
// but its Windows font database first reads the names of every installed
// font in case one of them is known by another name: a cost at every start
// that grows with the installed families, hundreds on a PC with an office
// suite. Where
// no stand-in is readable, the family is left as it is, to Qt's substitutes
// and the system's own choice.
QString ReadableFamily(const QString &family, int pixelSize)
{
    // The window asks for a few fonts many times over, and the installed
    // fonts stay as they are while it runs.
    static QHash<std::pair<QString, int>, QString> chosen;
    const auto known = chosen.constFind({family, pixelSize});
    if (known != chosen.constEnd())
        return *known;
    QString readable = family;
    if (!IsReadable(family, pixelSize)) {
        const QStringList standIns = StandInsFor(family);
        const auto standIn = std::find_if(standIns.begin(), standIns.end(), [&](const QString &candidate) {
            return IsReadable(candidate, pixelSize);
        });
        if (standIn != standIns.end())
            readable = *standIn;
    }
    chosen.insert({family, pixelSize}, readable);
    return readable;
}

QStringList WindowFontFamilies()
{
    QStringList families;
    for (const char *family : DesignedFamilies)
        families << QString::fromLatin1(family);
    return families + ArialLike();
}

void InstallFontSubstitutes()
{
    const QStringList arialLike = ArialLike();
    for (const char *family : DesignedFamilies)
        QFont::insertSubstitutions(QString::fromLatin1(family), arialLike);
}

QFont NarrowedToFit(const QFont &font, const std::function<bool(const QFont &)> &fits,
                    int estimate)
{
    if (fits(font))
        return font;
    // The widest stretch that fits lies in narrowest .. tooWide - 1; found
    // by halving, from the estimate when there is one.
    int tooWide = 100;
    int narrowest = QFont::UltraCondensed;
    QFont narrowed = font;
    const auto tryStretch = [&](int stretch) {
        narrowed.setStretch(stretch);
        if (fits(narrowed))
            narrowest = stretch;
        else
            tooWide = stretch;
    };
    if (estimate > narrowest && estimate < tooWide)
        tryStretch(estimate);
    if (narrowest == QFont::UltraCondensed) {
        narrowed.setStretch(narrowest);
        if (!fits(narrowed))
            return narrowed;
    }
    while (tooWide - narrowest > 1)
        tryStretch((tooWide + narrowest) / 2);
    narrowed.setStretch(narrowest);
    return narrowed;
}
